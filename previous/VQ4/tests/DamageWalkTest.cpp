// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A walk over the values of a previous job's records, each set beyond the domain of what it
/// becomes as the record's own class stores it, and over the bytes of its drawing, each written
/// over: the importer's check of the case before a conversion refuses each value, naming the
/// record and the value, or the case reads whole (a drawing byte that leaves every stream and
/// unit drawn with its connections, the streams' ends and the counts the talk file gives).
#include "basekit/NkDataFile.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/unitlabels.h"
#include "platform/Files.h"
#include "previous/VQ4/tests/ImporterRun.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/legacycalc/CaseFileCheck.h"
#include "previous/legacycalc/RellUnitOpData.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/testing/PreviousJob.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "services/checks/InputDomains.h"
#include "tools/tavjob/JobDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

class DamageWalk : public PreviousFlowsheet
{
protected:
    DamageWalk()
    {
        storePreviousJob(vq4::test::ImporterFlashJob);
        m_job = m_work + "/JOB1/";
        // The unit types' label files, which name the parameters, are the program's.
        m_savedProgramPath = prog_path;
        std::snprintf(prog_path, sizeof prog_path, "%s/", TAV_PROGRAM_DIR);
    }
    ~DamageWalk() override
    {
        std::snprintf(prog_path, sizeof prog_path, "%s", m_savedProgramPath.c_str());
    }
    std::string fault() const { return vq4::DamagedCaseFile(m_job, "JOB1"); }
    /// The bytes of the store's two files, to put back after each value.
    struct Kept
    {
        std::string index, data;
    };
    Kept keep(const char* store) const
    {
        Kept k;
        tav::readFile(m_job + "JOB1." + store + "I", k.index);
        tav::readFile(m_job + "JOB1." + store + "R", k.data);
        return k;
    }
    void restore(const char* store, const Kept& k) const
    {
        tav::writeFileAtomic(m_job + "JOB1." + store + "I", k.index);
        tav::writeFileAtomic(m_job + "JOB1." + store + "R", k.data);
    }
    std::string m_job, m_savedProgramPath;
};

/// Values beyond a domain: above its highest end, below its lowest, between its parts (a code
/// that is none of the codes), as the record's float holds them; 0 is left out (a parameter not
/// given).
std::vector<double> beyond(const tav::checks::Domain& d)
{
    std::vector<double> values;
    const double hi = d.highest(), lo = d.lowest();
    for (double v :
         {hi + std::max(1.0, std::fabs(hi)), lo - std::max(1.0, std::fabs(lo)), lo + 0.5, hi - 0.5})
        if (std::isfinite(v) && std::fabs(v) < 1e19 && v != 0.0 && !d.contains(double(float(v))))
            values.push_back(v);
    return values;
}

// Every value of the feed's stream record, set beyond what a stream holds (not finite, a flow
// below nothing, a fraction beyond 0 to 1, a state outside a stream's range, a total its
// components do not make), is refused naming the record and the value.
TEST_F(DamageWalk, EveryStreamValueBeyondItsDomainIsRefusedByName)
{
    ASSERT_EQ(fault(), "");
    const Kept kept = keep("S");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Field
    {
        unsigned id;
        std::vector<double> values;
        const char* named;
    };
    const std::vector<Field> fields = {
        {62, {-1.0, nan, 1e300}, "the flow of component 62"},
        {134, {-0.001, -std::numeric_limits<double>::infinity()}, "the flow of component 134"},
        {vq4::StreamTemperatureID, {-1.0, 0.0, 2e5, nan}, "the temperature"},
        {vq4::StreamPressureID, {-300.0, 0.0, 2e6}, "the pressure"},
        {vq4::StreamVaporFracID, {-0.5, 1.5, nan}, "the vapour fraction"},
        {vq4::StreamHeatRateID, {nan}, "the enthalpy"},
        {vq4::StreamTotalFlowID, {-1.0, 1e4, 99.0}, "the total flow"},
        {vq4::StreamMWID, {-18.0, nan}, "the molecular weight"},
        {vq4::StreamSGID, {-1.0}, "the specific gravity"},
    };
    for (const Field& f : fields)
        for (double v : f.values) {
            SCOPED_TRACE(std::string(f.named) + " " + std::to_string(v));
            {
                NkDataFile store(m_job + "JOB1.SI", m_job + "JOB1.SR", CFile::modeReadWrite);
                const std::vector<unsigned> ids = store.GetRecIDs();
                ASSERT_FALSE(ids.empty());
                std::unique_ptr<CObject> record(store.LoadObj(int(ids.front())));
                auto* data = dynamic_cast<vq4::StreamDataArray*>(record.get());
                ASSERT_NE(data, nullptr);
                // The record's own store of a value: its text keeps what a number would not.
                char text[64];
                std::snprintf(text, sizeof text, "%.17g", v);
                data->PutStreamData(f.id, std::string(text));
                ASSERT_NE(store.StoreObj(record.get(), int(ids.front())), 0);
            }
            const std::string said = fault();
            EXPECT_NE(said.find("JOB1.SR: stream record"), std::string::npos) << said;
            EXPECT_NE(said.find(f.named), std::string::npos) << said;
            restore("S", kept);
        }
    EXPECT_EQ(fault(), "");
}

// Every parameter of every unit record (the drum's and the divider's), set beyond the
// domain of the parameter of the unit it becomes, is refused naming the unit and the parameter.
TEST_F(DamageWalk, EveryUnitParameterBeyondItsDomainIsRefusedByName)
{
    ASSERT_EQ(fault(), "");
    const Kept kept = keep("E");
    std::vector<unsigned> ids;
    {
        NkDataFile store(m_job + "JOB1.EI", m_job + "JOB1.ER", CFile::modeRead);
        ids = store.GetRecIDs();
    }
    ASSERT_GE(ids.size(), 2u);
    int walked = 0;
    for (const unsigned recID : ids) {
        // The record as the unit it becomes, for the domains of its parameters in its modes.
        EBUFFER e {};
        std::string model;
        {
            NkDataFile store(m_job + "JOB1.EI", m_job + "JOB1.ER", CFile::modeRead);
            std::unique_ptr<CObject> record(store.LoadObj(int(recID)));
            const auto& data = static_cast<const vq4::UnitOpDataArray&>(*record);
            model = data.GetUnitOpID()->m_modelName;
            e.id = short(data.GetUnitOpID()->m_userID);
            e.type = short(GetEquipType(model.c_str()));
            e.params[0] = float(e.id);
            for (unsigned n = 2; n <= 250; ++n)
                e.params[n - 1] = float(data.GetParameter(n));
        }
        SS_LAB labels {};
        tav::readUnitLabels(e.id, e.type, &labels);
        for (const tav::checks::ResolvedParameter& r : tav::checks::resolvedParameters(e, labels)) {
            const tav::checks::Domain domain =
                r.domain->refersToParameters() ? r.domain->resolved(e.params) : *r.domain;
            for (double v : beyond(domain)) {
                SCOPED_TRACE(model + " parameter " + std::to_string(r.number) + " " +
                             std::to_string(v));
                {
                    NkDataFile store(m_job + "JOB1.EI", m_job + "JOB1.ER", CFile::modeReadWrite);
                    std::unique_ptr<CObject> record(store.LoadObj(int(recID)));
                    static_cast<vq4::UnitOpDataArray&>(*record).SetParameter(unsigned(r.number), v);
                    ASSERT_NE(store.StoreObj(record.get(), int(recID)), 0);
                }
                const std::string said = fault();
                EXPECT_NE(said.find("JOB1.ER: unit record"), std::string::npos) << said;
                EXPECT_NE(said.find("unit " + std::to_string(e.id) + " ("), std::string::npos)
                    << said;
                ++walked;
                restore("E", kept);
            }
        }
    }
    EXPECT_GT(walked, 20);
    EXPECT_EQ(fault(), "");
}

// Each byte of the drawing written over with 0xFF: the check refuses the drawing, or it reads
// whole: every stream and unit drawn as before, each stream between the same units.
TEST_F(DamageWalk, EveryDrawingByteWrittenOverIsRefusedOrReadWhole)
{
    const std::string path = m_job + "JOB1.WFS";
    std::string bytes;
    ASSERT_TRUE(tav::readFile(path, bytes));
    // The drawing as the conversion takes it: each stream between the models of the units at
    // its ends, each unit's model, in order. An id that no other file of the job holds (a
    // stream or a unit without a record, a record id) may read as another id: the flowsheet is
    // the same.
    const auto shape = [](const std::string& file) {
        std::vector<std::string> parts;
        vq4::NkFSheetAssembly sheet;
        if (!sheet.Load(file))
            return std::string();
        const auto model = [&](unsigned rec) {
            const vq4::NkUnitOp* u = rec ? sheet.FindUnitOp(rec) : nullptr;
            return u ? u->GetModelName() : std::string("-");
        };
        if (const vq4::NkStreamList* streams = sheet.GetStreamList())
            for (POSITION pos = streams->GetHeadPosition(); pos;)
                if (const vq4::NkStream* s = streams->GetNextStream(pos))
                    parts.push_back("stream " + model(s->GetFromUnitID()) + ">" +
                                    model(s->GetToUnitID()));
        if (const vq4::NkUnitOpList* units = sheet.GetUnitOpList())
            for (POSITION pos = units->GetHeadPosition(); pos;)
                if (const vq4::NkUnitOp* u = units->GetNextUnitOp(pos))
                    parts.push_back("unit " + u->GetModelName());
        std::sort(parts.begin(), parts.end());
        std::string text;
        for (const std::string& p : parts)
            text += p + "; ";
        return text;
    };
    const std::string whole = shape(path);
    ASSERT_NE(whole.find("stream DIVIDER>PRODUCT"), std::string::npos) << whole;
    int refused = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == char(0xFF))
            continue;
        std::string spoiled = bytes;
        spoiled[at] = char(0xFF);
        ASSERT_TRUE(tav::writeFileAtomic(path, spoiled));
        if (!fault().empty()) {
            ++refused;
            continue;
        }
        EXPECT_EQ(shape(path), whole) << "byte " << at << " is taken, its drawing changed";
    }
    ASSERT_TRUE(tav::writeFileAtomic(path, bytes));
    EXPECT_GT(refused, 0);
}

} // namespace
