// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Writing a previous-generation job from a tavjob description.
#include "previous/testing/PreviousJob.h"

#include "basekit/FileNames.h"
#include "basekit/NkDataFile.h"
#include "basekit/NkIntVector.h"
#include "basekit/ProductDirs.h"
#include "compdb/NkCompArray.h"
#include "engine/DynaSchedule.h"
#include "engine/EngUnits.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "platform/CFile.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/CompListServices.h"
#include "previous/legacycalc/JobConversion.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RellUnitOpData.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/TalkFile.h"
#include "previous/legacycalc/columns/ElectrolyteSystem.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "services/RecordSetup.h"
#include "tools/tavjob/JobDescription.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace tav::test {

namespace {

/// The pictures of a port marker, one per direction (numbers 1 to 4): a small square.
vq4::NkAssembly* portPicture(const char* name)
{
    vq4::NkAssemblyTable* symbols = vq4::GetSymbolTable();
    if (vq4::NkAssembly* found = symbols->FindAssembly(name, 1))
        return found;
    for (unsigned direction = 1; direction <= 4; ++direction) {
        auto* shapes = new vq4::NkShapeList;
        shapes->AddShape(new vq4::NkRect(vq4::GetShapeVals(), CPoint(0, 0), 16, 16));
        symbols->AddAssembly(new vq4::NkAssembly(name, direction, shapes, 0));
    }
    vq4::LoadJobSymbolTable(); // the inlet and outlet subsets follow the table
    return vq4::GetSymbolTable()->FindAssembly(name, 1);
}

/// The description's engineering units as the job's profile (".UA"): the choices that the
/// description's set gives the current settings, through the fields of the engineering-unit
/// record that the conversion writes back.
void writeUnitProfile(const tav::jobtool::JobDescription& job)
{
    const ENGU saved = Ux;
    std::string why;
    const bool applied = tav::jobtool::applyUnitSet(job.unitSet, why);
    ENGU chosen = Ux;
    Ux = saved;
    if (!applied)
        throw tav::Error("units", why);
    vq4::LoadJobEUProfile();
    vq4::NkEUProfile* profile = vq4::GetEUProfile();
    if (!profile)
        throw tav::Error("units", "the job has no engineering-unit profile");
    const auto* bytes = reinterpret_cast<const unsigned char*>(&chosen);
    for (const vq4::EnguField& f : vq4::enguFields()) {
        std::int16_t code = 0;
        std::memcpy(&code, bytes + f.offset, sizeof code);
        profile->SetCurOpt(f.group, code);
        if (f.group == vq4::EUI_COMPONENT_FLOW) {
            profile->SetCurOpt(vq4::EUI_TOTAL_FLOW, code);
            profile->SetCurOpt(vq4::EUI_FLOW, code);
        }
    }
    profile->Store();
}

/// The model line of the talk file: the description's K-value and enthalpy models, density model
/// 3 and free water, unless the description keeps water miscible or the K-value model has
/// activity coefficients (whose liquid holds the water itself, as choosing such a model makes
/// it); always free water without components, as the reader makes it. The previous engine is
/// left loaded with the job's components and these models, for the feeds' flashes.
std::array<short, 13> loadThermoModels(const tav::jobtool::JobDescription& job)
{
    std::array<short, 13> models {};
    models[0] = job.kModel;
    models[1] = job.hModel;
    models[2] = 3;
    models[5] = job.miscible && !job.components.empty() ? 0 : 1;
    vq4::ReinitializeRellsGlobals();
    vq4::set_nc(static_cast<short>(job.components.size()));
    std::copy(job.components.begin(), job.components.end(), vq4::get_idcom());
    vq4::SetModeK(models[0]);
    vq4::SetModeH(models[1]);
    vq4::SetModeD(models[2]);
    vq4::SetWaterImmiscibleFlag(models[5]);
    vq4::ReloadRellCOMPDB();
    if (vq4::GetKAct() != 0 && !job.components.empty()) {
        models[5] = 0;
        vq4::SetWaterImmiscibleFlag(0);
    }
    return models;
}

/// Flashes each feed of the stream data at its temperature and pressure through the previous
/// engine's flash, as the previous stream input does when the user enters a feed: its enthalpy
/// and vapour fraction are stored with it.
void flashFeed(vq4::StreamDataArray& data, const tav::jobtool::JobDescription& job)
{
    const std::size_t n = job.components.size();
    std::vector<float> feed(200, 0.0f), vap(200), liq(200), k(200), species(200);
    for (std::size_t i = 0; i < n; ++i)
        feed[i] = float(data.GetCompFlowRate(static_cast<unsigned>(job.components[i])));
    float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vfrac = 0, dh = 0;
    // A reference enthalpy that is not 0 asks the flash for the phase enthalpies.
    const unsigned status = vq4::TPFlash(feed.data(), 1.0, data.GetTemperature(),
                                         data.GetPressure(), vap.data(), liq.data(), &vflow, &lflow,
                                         &hv, &hl, &htot, &vfrac, k.data(), &dh, species.data());
    if (status != 0)
        throw tav::Error("stream " + std::to_string(data.GetStreamID()->m_userID),
                         "the previous engine's flash of the feed failed");
    data.PutHeatRate(double(htot));
    data.PutMoleVaporFrac(double(vfrac));
}

/// The job's electrolyte species list and its reaction file ".ELE": the description's own file
/// when it names one (as tavjob copies it), else the file the previous engine makes from the
/// reaction bank ERBANK for the species, with the job's options left as the description sets them.
void writeElectrolyteSystem(const tav::jobtool::JobDescription& job)
{
    if (job.species.empty())
        return;
    std::vector<short> species(job.species);
    vq4::Update_Species_List(species.data(), static_cast<short>(species.size()));
    if (!job.electrolyteFile.empty()) {
        std::string text;
        vq4::PreviousJobFiles files;
        const std::string target = Get_Job_File((std::string(infile) + ".ELE").c_str());
        if (!tav::readFile(job.electrolyteFile, text) || !tav::writeFileAtomic(target, text))
            throw tav::Error(job.electrolyteFile, "the electrolyte file cannot be copied into the "
                                                  "previous job");
        return;
    }
    std::string why;
    if (vq4::writeNewElectrolyteFile(species.data(), static_cast<short>(species.size()), true,
                                     why) < 0)
        throw tav::Error("species", why);
}

/// The case's talk file: components, counts and the recycle settings of the description.
void writeTalk(const tav::jobtool::JobDescription& job,
               const std::array<short, 13>& models,
               int streams,
               int units)
{
    vq4::TalkSettings talk;
    std::vector<std::string> names;
    const NkCompArray* comps = GetCompArray();
    for (std::size_t i = 0; i < job.components.size(); ++i) {
        talk.components.push_back(job.components[i]);
        names.push_back(comps ? comps->GetCompName(int(i)) : std::string());
    }
    talk.streamCount = short(streams);
    talk.unitCount = short(units);
    talk.models = models;
    // The settings a new job of either generation starts with, so that the case describes the
    // same thermodynamics as the description written by tavjob: one interaction-parameter set in
    // use, the default transport-property models and the flash tolerance of the convergence form.
    talk.bipSetCount = 1;
    talk.bipSet = 1;
    talk.transport = {0, 0, 0, 0, 0, 1, 2, 1};
    talk.flashTolerance = 1e-5f;
    // The flash method of the description's "ele" line: the electrolyte flash or the normal one.
    talk.flashAlgorithm = job.electrolyteFlash ? 1 : 0;
    // The job's species list, as the engine's talk writer carries it.
    talk.species = job.species;
    const tav::jobtool::ConvergenceChoice& c = job.convergence;
    if (c.passes > 0)
        talk.maxRecycle = short(c.passes);
    if (c.method >= 0)
        talk.recycleMethod = c.method;
    talk.speedUp = 4;
    if (c.tolerance > 0.0)
        talk.tolerances.fill(float(c.tolerance));
    // The dynamic mode: the engine keeps it on the talk file's line after the Henry components
    // (the mode, the system time, the first segment's time step and length).
    const tav::jobtool::DynamicChoice& d = job.dynamic;
    talk.keptWord = short(d.runMode >= 0 ? d.runMode : d.given ? 1 : 0);
    if (!d.segments.empty())
        talk.keptFloats = {0.0f, float(d.segments[0].step), float(d.segments[0].duration)};
    talk.header[7] = vq4::TalkFileVersion;
    vq4::writeTalkFile(GetJobPathPrefix() + vq4::GetCaseCode() + ".TLK", talk, names);
}

/// The case's dynamic schedule (".SCH") and record set-up (".REC"), as the job's dynamic run
/// reads them; nothing for a job without them.
void writeDynamicRecords(const tav::jobtool::DynamicChoice& d)
{
    if (!d.recipe.empty() || d.equationBased)
        throw tav::Error("dynamic", "the previous job writer takes no recipe run and no "
                                    "equation-based dynamic step");
    if (d.segments.empty() && d.recordStreams.empty() && d.recordUnits.empty() &&
        d.recordTimes.empty())
        return;
    DYNA_SCHEDULE s {};
    s.nentries = short(d.segments.size());
    for (std::size_t i = 0; i < d.segments.size() && i < 20; ++i) {
        const tav::jobtool::ScheduleSegment& g = d.segments[i];
        s.duration[i] = float(g.duration);
        s.time_step[i] = float(g.step);
        s.stop_kind[i] = g.stopKind;
        s.stop_test[i] = g.stopTest;
        s.stop_object[i] = g.stopObject;
        s.stop_item[i] = g.stopItem;
        s.target[i] = float(g.target);
        s.tolerance[i] = float(g.tolerance);
    }
    s.steady_start = d.steadyStart ? 1 : 0;
    RECORD_SU r {};
    r.nstreams = short(std::min<std::size_t>(d.recordStreams.size(), 50));
    std::copy_n(d.recordStreams.begin(), r.nstreams, r.streams);
    r.nunits = short(std::min<std::size_t>(d.recordUnits.size(), 50));
    std::copy_n(d.recordUnits.begin(), r.nunits, r.units);
    for (std::size_t i = 0; i < d.recordTimes.size() && i < 40; ++i)
        r.snapshot_times[i] = float(d.recordTimes[i]);
    const std::string prefix = GetJobPathPrefix() + vq4::GetCaseCode();
    if (!tav::writeFileAtomic(prefix + ".SCH",
                              std::string(reinterpret_cast<const char*>(&s), sizeof s)) ||
        !tav::writeFileAtomic(prefix + ".REC",
                              std::string(reinterpret_cast<const char*>(&r), sizeof r)))
        throw tav::Error(prefix, "the dynamic schedule or record set-up cannot be written");
}

} // namespace

std::string previousModelName(const std::string& code, int type)
{
    // The engine's table of unit types names each code's model; a code it spells otherwise
    // (the crude tower, TPLS here) is found by its type.
    const char* model = GetEquipModelName(code.c_str());
    if (!(model && *model) && type > 0)
        model = GetEquipModelName(type);
    return model && *model ? std::string(model) : code;
}

vq4::NkUnitOpAssembly* previousUnitIcon(const std::string& model, int inlets, int outlets)
{
    vq4::NkAssemblyTable* table = vq4::GetUnitOpTable();
    const unsigned seqNo = static_cast<unsigned>(1 + 16 * inlets + outlets);
    if (auto* found = dynamic_cast<vq4::NkUnitOpAssembly*>(table->FindAssembly(model, seqNo)))
        return found;
    portPicture("Inlet");
    portPicture("Outlet");
    auto* shapes = new vq4::NkShapeList;
    shapes->AddShape(new vq4::NkRect(vq4::GetShapeVals(), CPoint(0, 0), 128, 128));
    const NkPaintBox box = vq4::GetShapeVals();
    for (int i = 0; i < inlets; ++i) {
        vq4::NkTransform at;
        at.location = CPoint(-128, 96 - 192 * i / std::max(1, inlets - 1 + (inlets == 1)));
        if (inlets == 1)
            at.location = CPoint(-128, 0);
        shapes->AddShape(new vq4::NkInlet(box, "Inlet", 1, at, "in " + std::to_string(i + 1)));
    }
    for (int i = 0; i < outlets; ++i) {
        vq4::NkTransform at;
        at.location = outlets == 1 ? CPoint(128, 0) : CPoint(128, 96 - 192 * i / (outlets - 1));
        shapes->AddShape(new vq4::NkOutlet(box, "Outlet", 1, at, "out " + std::to_string(i + 1)));
    }
    auto* icon = new vq4::NkUnitOpAssembly(model, seqNo, shapes, 0);
    icon->SetModelName(model);
    table->AddAssembly(icon);
    return icon;
}

void writePreviousJob(const tav::jobtool::JobDescription& job)
{
    using namespace vq4;
    // Settings of the case.
    const tav::jobtool::ConvergenceChoice& c = job.convergence;
    if (c.method >= 0)
        vq4::SetRecycleConvergenceMethod(static_cast<unsigned>(c.method) + 1);
    if (c.passes > 0)
        vq4::SetMaxRecycleIterations(static_cast<unsigned>(c.passes));
    if (c.tolerance > 0.0)
        for (auto set :
             {&SetTemperatureTolerance, &SetPressureTolerance, &SetMoleVaporFracTolerance,
              &SetHeatRateTolerance, &SetFlowRateTolerance, &SetMWTolerance, &SetSGTolerance})
            set(c.tolerance);

    // The component list.
    NkIntVector ids(static_cast<int>(job.components.size()), 0);
    for (std::size_t i = 0; i < job.components.size(); ++i)
        ids[static_cast<int>(i)] = job.components[i];
    ids.Store(GetJobPathPrefix() + vq4::GetCaseCode() + GetCompArrayExt());
    LoadJobCompArray();
    writeElectrolyteSystem(job);

    // Where each stream comes from and goes to.
    struct End
    {
        short unit = 0;
        int port = -1;
    };
    std::map<short, End> from, to;
    for (const auto& u : job.units) {
        for (std::size_t i = 0; i < u.outlets.size(); ++i)
            from[u.outlets[i]] = {u.id, static_cast<int>(i)};
        for (std::size_t i = 0; i < u.inlets.size(); ++i)
            to[u.inlets[i]] = {u.id, static_cast<int>(i)};
        if (!u.parameterUnits.empty())
            for (const std::string& unit : u.parameterUnits)
                if (!unit.empty())
                    throw tav::Error(u.line, "the previous job writer takes values in the "
                                             "engine's units only");
    }

    LoadJobSymbolTable();
    LoadJobIconTable();
    LoadJobUnitOpTable();
    auto flowsheet =
        std::make_unique<NkFSheetAssembly>(vq4::GetCaseCode(), 0, nullptr, nullptr, nullptr);
    std::map<short, NkUnitOp*> units;
    int column = 0;
    const auto place = [&](const std::string& model, int inlets, int outlets, short recID,
                           const std::string& label) {
        NkUnitOpAssembly* icon = previousUnitIcon(model, inlets, outlets);
        NkTransform at;
        at.location = CPoint(600 * column++, 0);
        auto* unit = new NkUnitOp(GetShapeVals(), icon, at);
        unit->SetLocation(at.location);
        unit->SetRecID(static_cast<unsigned>(recID));
        unit->SetUserID(static_cast<unsigned>(recID));
        unit->SetLabel(label);
        flowsheet->AddUnitOp(unit);
        return unit;
    };
    short nextUnit = 1;
    for (const auto& u : job.units)
        nextUnit = std::max<short>(nextUnit, static_cast<short>(u.id + 1));
    // Feed units first, then the description's units, then the products.
    std::map<short, short> feedUnits;
    for (const auto& f : job.feeds)
        if (!from.count(f.id))
            feedUnits[f.id] = nextUnit++;
    for (const auto& f : feedUnits) {
        units[f.second] = place("FEED", 0, 1, f.second, std::string());
        from[f.first] = {f.second, 0};
    }
    for (const auto& u : job.units) {
        const std::string model = previousModelName(neqname[u.type], u.type);
        units[u.id] = place(model, static_cast<int>(u.inlets.size()),
                            static_cast<int>(u.outlets.size()), u.id, u.label);
    }
    for (const auto& f : from)
        if (!to.count(f.first)) {
            const short id = nextUnit++;
            units[id] = place("PRODUCT", 1, 0, id, std::string());
            to[f.first] = {id, 0};
        }

    for (const auto& f : from) {
        const short id = f.first;
        if (!to.count(id))
            continue;
        NkUnitOp* source = units[f.second.unit];
        NkUnitOp* target = units[to[id].unit];
        NkIOPoint& out = source->GetOutletArray().at(static_cast<std::size_t>(f.second.port));
        NkIOPoint& in = target->GetInletArray().at(static_cast<std::size_t>(to[id].port));
        const CPoint points[] = {
            out.location, CPoint((out.location.x + in.location.x) / 2, out.location.y),
            CPoint((out.location.x + in.location.x) / 2, in.location.y), in.location};
        auto* stream = new NkStream(GetStreamVals(), 4, points, source->GetRecID(), f.second.port,
                                    &out, target->GetRecID(), to[id].port, &in);
        stream->SetRecID(static_cast<unsigned>(id));
        stream->SetUserID(static_cast<unsigned>(id));
        for (const short cut : job.cutStreams)
            if (cut == id)
                stream->SetUserCutFlag();
        flowsheet->AddStream(stream);
    }

    // Stream and unit data.
    const std::array<short, 13> models = loadThermoModels(job);
    {
        StreamInput streams(CFile::modeReadWrite);
        for (const auto& f : job.feeds) {
            for (const std::string& unit : f.flowUnits)
                if (!unit.empty())
                    throw tav::Error(f.line, "the previous job writer takes flows in lbmol/h only");
            StreamDataArray data(static_cast<unsigned>(f.id), f.id, std::string());
            // The feed's conditions as the user enters them: specified.
            data.PutStreamData(StreamTemperatureID, f.temperature, 1);
            data.PutStreamData(StreamPressureID, f.pressure, 1);
            for (std::size_t i = 0; i < f.flows.size() && i < job.components.size(); ++i)
                data.PutCompFlowRate(static_cast<unsigned>(job.components[i]), f.flows[i]);
            double total = 0.0;
            for (const double flow : f.flows)
                total += flow;
            if (!job.components.empty() && f.temperature > 0.0 && f.pressure > 0.0 && total > 0.0)
                flashFeed(data, job);
            streams.StoreData(&data, 0, flowsheet->FindStream(static_cast<unsigned>(f.id)));
        }
        UnitOpInput unitStore(CFile::modeReadWrite);
        for (const auto& u : job.units) {
            UnitOpDataArray data(static_cast<unsigned>(u.id), u.id, u.label,
                                 previousModelName(neqname[u.type], u.type));
            for (const auto& p : u.parameters)
                data.SetParameter(static_cast<unsigned>(p.first), p.second);
            unitStore.StoreData(&data);
        }
    }
    flowsheet->Store(GetFSheetFileName());
    writeTalk(job, models, flowsheet->GetStreamCount(), flowsheet->GetUnitOpCount());
    writeDynamicRecords(job.dynamic);
    writeUnitProfile(job);
    // The case directory, empty until a unit registers a file.
    vq4::closeCDIR();
    vq4::initCDIR();
    vq4::closeCDIR();
    DeleteLoadedFSheet();
}

int editPreviousStreamRecord(const std::string& stem,
                             int stream,
                             const std::function<void(vq4::StreamDataArray&)>& edit)
{
    NkDataFile store(stem + "SI", stem + "SR", CFile::modeReadWrite);
    int stored = 0;
    const std::vector<unsigned> ids = store.GetRecIDs();
    for (const unsigned id : ids) {
        std::unique_ptr<CObject> record(store.LoadObj(int(id)));
        auto* data = dynamic_cast<vq4::StreamDataArray*>(record.get());
        if (!data || !data->GetStreamID() || data->GetStreamID()->m_userID != stream)
            continue;
        edit(*data);
        if (store.StoreObj(record.get(), int(id)) != 0)
            ++stored;
    }
    return stored;
}

} // namespace tav::test

// The description's reader comes with the current job writer, which draws its flowsheet through
// the program's own drawing; the previous job is drawn by its own classes above.
namespace tav::jobtool {

void drawJob(const JobDescription&, const std::string& folder)
{
    throw tav::Error(folder, "the current drawing is not written for a previous job");
}

} // namespace tav::jobtool
