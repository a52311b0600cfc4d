// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The in-memory copies of the record tables and their reads.
#include "engine/reccopies.h"

#include "engine/LiveTables.h"
#include "engine/QuantityCodes.h"
#include "engine/UnitType.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/recstore.h"
#include "platform/Host.h"

#include <cstring>
#include <memory>

using tav::UnitType;

namespace {

/// One kind of records of one copy: packed from entry 0 in the order of the live slots.
template <class Rec>
struct CopyTable
{
    short ids[tav::RecordTableSize] = {};
    Rec* recs[tav::RecordTableSize] = {};
    tav::RecordTable<Rec> table {ids, recs};

    const Rec* find(short id) const
    {
        const int k = table.find(id);
        return k >= 0 ? recs[k] : nullptr;
    }
    Rec* find(short id)
    {
        const int k = table.find(id);
        return k >= 0 ? recs[k] : nullptr;
    }
};

/// The three kinds of one copy, with its valid flag.
struct Copy
{
    CopyTable<SBUFFER> streams;
    CopyTable<EBUFFER> units;
    CopyTable<ELEB> species;
    short flag = 0;
};

/// A copy made when it is first used: each holds a megabyte of tables, which a program that
/// never copies its records (most runs use one or two of the five) would otherwise clear, page by
/// page, at its start.
class LazyCopy
{
public:
    Copy* operator->() { return &get(); }
    Copy& operator*() { return get(); }
    bool made() const { return m_copy != nullptr; }

private:
    Copy& get()
    {
        if (!m_copy)
            m_copy = std::make_unique<Copy>();
        return *m_copy;
    }
    std::unique_ptr<Copy> m_copy;
};

// Owner: the record copies. Empty with flags 0 at start; emptied by tav::resetEngineJob.
LazyCopy memCopy;
LazyCopy image;
LazyCopy ots;
LazyCopy beforeRun;
LazyCopy current;
double otsTime = 0.0;
int currentCounts[3] = {};

bool dataTest(const SBUFFER& s)
{
    return tav::streamHoldsData(s);
}

bool connectedTest(const SBUFFER& s)
{
    return s.id > 0 && tav::streamIsConnected(s);
}

template <class Rec, class Test>
void save(CopyTable<Rec>& copy, const tav::RecordTable<Rec>& live, Test test)
{
    copy.table.clear();
    live.forEach([&](short id, const Rec& rec) {
        if (test(rec))
            copy.table.append(id, rec);
    });
}

template <class Rec, class Test>
void restore(const CopyTable<Rec>& copy, tav::RecordTable<Rec>& live, Test test)
{
    live.clear();
    copy.table.forEach([&](short id, const Rec& rec) {
        if (test(rec))
            live.append(id, rec);
    });
}

bool anyUnit(const EBUFFER&)
{
    return true;
}

bool speciesTest(const ELEB& e)
{
    return tav::speciesHoldsData(e, nspecies);
}

void saveStreams(Copy& c, bool connectedOnly)
{
    if (connectedOnly)
        save(c.streams, tav::liveStreams, connectedTest);
    else
        save(c.streams, tav::liveStreams, dataTest);
}

void restoreStreams(const Copy& c, bool connectedOnly)
{
    if (connectedOnly)
        restore(c.streams, tav::liveStreams, connectedTest);
    else
        restore(c.streams, tav::liveStreams, dataTest);
}

void saveSpecies(Copy& c)
{
    if (nspecies > 0)
        save(c.species, tav::liveSpecies, speciesTest);
}

void restoreSpecies(const Copy& c)
{
    if (nspecies > 0)
        restore(c.species, tav::liveSpecies, speciesTest);
}

void freeSpecies(Copy& c)
{
    if (nspecies > 0)
        c.species.table.clear();
}

void errorBox(const char* text)
{
    tav::host().messageBox(text, "Error", tav::MbOk);
}

/// Reads one record of a copy: 1 for id 0 or an invalid copy; a missing id is shown with
/// missingText (or answered missingResult silently when missingText is null).
template <class Rec>
int readCopy(const CopyTable<Rec>& copy,
             bool valid,
             Rec* buf,
             short id,
             const char* missingText,
             int missingResult)
{
    if (id == 0 || !valid)
        return 1;
    const Rec* rec = copy.find(id);
    if (!rec) {
        if (missingText)
            errorBox(missingText);
        return missingResult;
    }
    std::memcpy(buf, rec, sizeof(Rec));
    return 0;
}

int readSpecies(const CopyTable<ELEB>& copy, ELEB* buf, short id)
{
    if (id == 0)
        return 1;
    if (nspecies <= 0)
        return 0;
    const ELEB* rec = copy.find(id);
    if (!rec)
        return 1;
    std::memcpy(buf, rec, sizeof(ELEB));
    return 0;
}

template <class Rec>
int writeCopy(CopyTable<Rec>& copy, bool valid, const Rec* buf, short id, const char* missingText)
{
    if (id == 0 || !valid)
        return 1;
    Rec* rec = copy.find(id);
    if (!rec) {
        errorBox(missingText);
        return 1;
    }
    std::memcpy(rec, buf, sizeof(Rec));
    return 0;
}

void freeCopy(Copy& c)
{
    c.streams.table.clear();
    c.units.table.clear();
    c.species.table.clear();
    c.flag = 0;
}

void resetCopies()
{
    for (LazyCopy* c : {&memCopy, &image, &ots, &beforeRun, &current})
        if (c->made())
            freeCopy(**c);
    otsTime = 0.0;
    currentCounts[0] = currentCounts[1] = currentCounts[2] = 0;
}

const bool registered = (tav::registerJobReset(&resetCopies), true);

/// The time at which a real-time step shows the records, and the end of the step (Algorithms of
/// the operator-training display); false when the live record is to be shown unchanged.
enum class OtsView
{
    Live,
    Copy,
    Interpolate
};

OtsView otsView(double& t, double& t0, double& t1)
{
    if (Dynamics != 1 || !(OTSTimeScale > 0.0f) || ots->flag == 0)
        return OtsView::Live;
    t0 = otsTime;
    t = t0 + m_SampleCount * double(OTSTimeScale) / 60.0;
    if (t < t0)
        return OtsView::Copy;
    t1 = system_time;
    if (system_time < t) {
        t1 = system_time + system_time_step;
        if (t > t1)
            t = t1;
    }
    return OtsView::Interpolate;
}

float lerp(double t, double t0, double t1, float copyValue, float liveValue)
{
    return float(Xlinear(t, t0, t1, copyValue, liveValue));
}

} // namespace

// Memory copy.
void SaveStreamRecsToMem()
{
    saveStreams(*memCopy, false);
}
void RestoreStreamRecsFromMem()
{
    restoreStreams(*memCopy, false);
}
void Free_CStream_Mem()
{
    memCopy->streams.table.clear();
}
void SaveUnitRecsToMem()
{
    save(memCopy->units, tav::liveUnits, anyUnit);
}
void RestoreUnitRecsFromMem()
{
    restore(memCopy->units, tav::liveUnits, anyUnit);
}
void Free_CUnit_Mem()
{
    memCopy->units.table.clear();
}
void SaveSpeciesRecsToMem()
{
    saveSpecies(*memCopy);
}
void RestoreSpeciesRecsFromMem()
{
    restoreSpecies(*memCopy);
}
void Free_CSpecies_Mem()
{
    freeSpecies(*memCopy);
}

// Image.
void SaveStreamRecsToImg()
{
    saveStreams(*image, false);
}
void RestoreStreamRecsFromImg()
{
    restoreStreams(*image, false);
}
void Free_ImgStream_Mem()
{
    image->streams.table.clear();
}
void SaveUnitRecsToImg()
{
    save(image->units, tav::liveUnits, anyUnit);
}
void RestoreUnitRecsFromImg()
{
    restore(image->units, tav::liveUnits, anyUnit);
}
void Free_ImgUnit_Mem()
{
    image->units.table.clear();
}
void SaveSpeciesRecsToImg()
{
    saveSpecies(*image);
}
void RestoreSpeciesRecsFromImg()
{
    restoreSpecies(*image);
}
void Free_ImgSpecies_Mem()
{
    freeSpecies(*image);
}

void SaveAllToImg()
{
    if (image->flag == 1)
        return;
    SaveStreamRecsToImg();
    SaveUnitRecsToImg();
    SaveSpeciesRecsToImg();
    image->flag = 1;
}

void RestoreAllFromImg()
{
    if (image->flag != 1)
        return;
    RestoreStreamRecsFromImg();
    RestoreUnitRecsFromImg();
    RestoreSpeciesRecsFromImg();
}

void FreeAllImg()
{
    Free_ImgStream_Mem();
    Free_ImgUnit_Mem();
    Free_ImgSpecies_Mem();
    image->flag = 0;
}

short GetImgFlag()
{
    return image->flag;
}

// Operator-training copy.
void SaveStreamRecsToOTS()
{
    saveStreams(*ots, true);
}
void RestoreStreamRecsFromOTS()
{
    restoreStreams(*ots, true);
}
void Free_OTSStream_Mem()
{
    ots->streams.table.clear();
}
void SaveUnitRecsToOTS()
{
    save(ots->units, tav::liveUnits, anyUnit);
}
void RestoreUnitRecsFromOTS()
{
    restore(ots->units, tav::liveUnits, anyUnit);
}
void Free_OTSUnit_Mem()
{
    ots->units.table.clear();
}
void SaveSpeciesRecsToOTS()
{
    saveSpecies(*ots);
}
void RestoreSpeciesRecsFromOTS()
{
    restoreSpecies(*ots);
}
void Free_OTSSpecies_Mem()
{
    freeSpecies(*ots);
}

void SaveAllToOTS()
{
    SaveStreamRecsToOTS();
    SaveUnitRecsToOTS();
    SaveSpeciesRecsToOTS();
    ots->flag = 1;
    otsTime = system_time;
}

void RestoreAllFromOTS()
{
    RestoreStreamRecsFromOTS();
    RestoreUnitRecsFromOTS();
    RestoreSpeciesRecsFromOTS();
}

void FreeAllOTS()
{
    Free_OTSStream_Mem();
    Free_OTSUnit_Mem();
    Free_OTSSpecies_Mem();
    ots->flag = 0;
}

short GetOTSFlag()
{
    return ots->flag;
}

double GetOTSSavedTimeMin()
{
    return otsTime;
}

// Before-run copy.
void SaveStreamRecsToBeforeRun()
{
    saveStreams(*beforeRun, false);
}
void Free_BeforeRunStream_Mem()
{
    beforeRun->streams.table.clear();
}
void SaveUnitRecsToBeforeRun()
{
    save(beforeRun->units, tav::liveUnits, anyUnit);
}
void Free_BeforeRunUnit_Mem()
{
    beforeRun->units.table.clear();
}
void SaveSpeciesRecsToBeforeRun()
{
    saveSpecies(*beforeRun);
}
void Free_BeforeRunSpecies_Mem()
{
    freeSpecies(*beforeRun);
}

void SaveAllToBeforeRun()
{
    SaveStreamRecsToBeforeRun();
    SaveUnitRecsToBeforeRun();
    SaveSpeciesRecsToBeforeRun();
    beforeRun->flag = 1;
}

void FreeAllBeforeRun()
{
    Free_BeforeRunStream_Mem();
    Free_BeforeRunUnit_Mem();
    Free_BeforeRunSpecies_Mem();
    beforeRun->flag = 0;
}

// Current dynamic state.
short SaveDynaCurrState()
{
    FreeDynaCurrState();
    save(current->units, tav::liveUnits, anyUnit);
    save(current->streams, tav::liveStreams, dataTest);
    currentCounts[0] = current->units.table.end;
    currentCounts[1] = current->streams.table.end;
    if (nspecies > 0) {
        save(current->species, tav::liveSpecies, speciesTest);
        currentCounts[2] = current->species.table.end;
    }
    return 1;
}

short RestoreDynaCurrState()
{
    for (int k = 0; k < currentCounts[0]; ++k) {
        if (current->units.ids[k] <= 0 || !current->units.recs[k]) {
            errorBox("Error RestoreDynaCurrState() PutUnit");
            return 0;
        }
        EBUFFER e = *current->units.recs[k];
        Put_Unit_Rec(&e, current->units.ids[k]);
    }
    for (int k = 0; k < currentCounts[1]; ++k) {
        if (current->streams.ids[k] <= 0 || !current->streams.recs[k]) {
            errorBox("Error RestoreDynaCurrState() PutStream");
            return 0;
        }
        SBUFFER s = *current->streams.recs[k];
        Put_Stream_Rec(&s, current->streams.ids[k]);
    }
    for (int k = 0; k < currentCounts[2]; ++k) {
        if (current->species.ids[k] <= 0 || !current->species.recs[k]) {
            errorBox("Error RestoreDynaCurrState() PutSpecies");
            return 0;
        }
        ELEB e = *current->species.recs[k];
        Put_Species_Rec(&e, current->species.ids[k]);
    }
    return 1;
}

void FreeDynaCurrState()
{
    current->units.table.clear();
    current->streams.table.clear();
    currentCounts[0] = currentCounts[1] = 0;
    if (nspecies > 0) {
        current->species.table.clear();
        currentCounts[2] = 0;
    }
}

int Get_Stream_Img(SBUFFER* buf, short id)
{
    return readCopy(image->streams, image->flag != 0, buf, id, "Error Get_Stream_Img", 0);
}

int Get_Unit_Img(EBUFFER* buf, short id)
{
    return readCopy(image->units, image->flag != 0, buf, id, "Error Get_Unit_Img", 0);
}

int Put_Unit_Img(EBUFFER* buf, short id)
{
    return writeCopy(image->units, image->flag != 0, buf, id, "Error Put_Unit_Img");
}

int Get_Stream_OTS(SBUFFER* buf, short id)
{
    return readCopy(ots->streams, ots->flag != 0, buf, id, nullptr, 1);
}

int Get_Unit_OTS(EBUFFER* buf, short id)
{
    return readCopy(ots->units, ots->flag != 0, buf, id, "Error Get_Unit_Rec", 0);
}

int Get_Species_OTS(ELEB* buf, short id)
{
    return readSpecies(ots->species, buf, id);
}

int Get_Stream_BeforeRun(SBUFFER* buf, short id)
{
    return readCopy(beforeRun->streams, beforeRun->flag != 0, buf, id, nullptr, 1);
}

int Get_Unit_BeforeRun(EBUFFER* buf, short id)
{
    return readCopy(beforeRun->units, beforeRun->flag != 0, buf, id, "Error Get_Unit_Before", 0);
}

int Get_Species_BeforeRun(ELEB* buf, short id)
{
    return readSpecies(beforeRun->species, buf, id);
}

int Get_Stream_Curr(SBUFFER* buf, short id)
{
    return readCopy(current->streams, true, buf, id, "Error Get_Stream_Curr", 0);
}

int Get_Unit_Curr(EBUFFER* buf, short id)
{
    return readCopy(current->units, true, buf, id, "Error Get_Unit_Curr", 0);
}

int Put_Unit_Curr(EBUFFER* buf, short id)
{
    return writeCopy(current->units, true, buf, id, "Error Put_Unit_Curr");
}

short OTS_Get_StrSpecies_Rec(SBUFFER* sb, ELEB* eb, short id)
{
    const short status = Get_StrSpecies_Rec(sb, eb, id);
    if (status != 0)
        return status;
    double t = 0.0, t0 = 0.0, t1 = 0.0;
    const OtsView view = otsView(t, t0, t1);
    if (view == OtsView::Live)
        return status;
    const SBUFFER* copy = ots->streams.find(id);
    const ELEB* copySpecies = nspecies > 0 ? ots->species.find(id) : nullptr;
    if (!copy)
        return status;
    if (view == OtsView::Copy) {
        *sb = *copy;
        if (eb && copySpecies)
            *eb = *copySpecies;
        return status;
    }
    sb->temperature = lerp(t, t0, t1, copy->temperature, sb->temperature);
    sb->pressure = lerp(t, t0, t1, copy->pressure, sb->pressure);
    sb->enthalpy = lerp(t, t0, t1, copy->enthalpy, sb->enthalpy);
    sb->vapor_fraction = lerp(t, t0, t1, copy->vapor_fraction, sb->vapor_fraction);
    float total = 0.0f;
    for (int i = 0; i < nc && i < 200; ++i) {
        sb->comp_flow[i] = lerp(t, t0, t1, copy->comp_flow[i], sb->comp_flow[i]);
        total += sb->comp_flow[i];
    }
    sb->total_flow = total;
    if (eb && copySpecies)
        for (int i = 0; i < nspecies && i < 200; ++i)
            eb->species_flow[i] =
                lerp(t, t0, t1, copySpecies->species_flow[i], eb->species_flow[i]);
    return status;
}

short OTS_Get_Unit_Rec(EBUFFER* buf, short id)
{
    const short status = short(Get_Unit_Rec(buf, id));
    double t = 0.0, t0 = 0.0, t1 = 0.0;
    const OtsView view = otsView(t, t0, t1);
    if (view == OtsView::Live || id == 0)
        return status;
    const EBUFFER* copy = ots->units.find(id);
    if (!copy)
        return status;
    if (view == OtsView::Copy) {
        *buf = *copy;
        return status;
    }
    for (int k = 1; k < NumUnitParams; ++k)
        buf->params[k] = lerp(t, t0, t1, copy->params[k], buf->params[k]);
    return status;
}

double Xlinear(double t, double ta, double tb, double va, double vb)
{
    if (tb == ta)
        return 0.5 * (va + vb);
    return va + (t - ta) * (vb - va) / (tb - ta);
}

double ParmErr(double a, double b)
{
    return a != 0.0 ? 1.0 - b / a : a - b;
}

short IsDynaUOP(short type)
{
    switch (type) {
    case unitCode(UnitType::Pump):
    case unitCode(UnitType::TowerPlus):
    case unitCode(UnitType::Compressor):
    case unitCode(UnitType::Expander):
    case unitCode(UnitType::Tower):
    case unitCode(UnitType::Scds):
    case unitCode(UnitType::Pipe):
    case unitCode(UnitType::BatchReactor):
    case unitCode(UnitType::DynamicVessel):
    case unitCode(UnitType::ControlValve):
    case unitCode(UnitType::PidController):
    case unitCode(UnitType::RampControl):
        return 1;
    default:
        return 0;
    }
}
