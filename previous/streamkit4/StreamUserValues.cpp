// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream values set from outside.
#include "previous/streamkit4/StreamUserValues.h"

#include "basekit/MsgBoxes.h"
#include "platform/CFile.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamEngine.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <memory>

namespace vq4 {

// Sets a single stream value given in user units, either in an array or, through the free
// function, in a stored stream. The array is brought to user units, changed and returned to base
// units, with its own flow units put back at the end. The free function loads the array, applies
// the value, stores it and, for a drawn stream, asks the engine to reflash it.
int StreamDataArray::UpdateWithUserVal(unsigned id, const double& value)
{
    int totalUnits = 0, compUnits = 0;
    GetFlowUnits(totalUnits, compUnits);
    // Both flows in the profile's flow-rate unit (a mole or mass rate), so that the value and
    // the array's flows are in the same unit.
    const int rate = GetCurEUOpt(EUI_FLOW_RATE);
    PutFlowUnits(rate, rate);
    ToUser();
    if (id == StreamTotalFlowID) {
        if (GetData(StreamTotalFlowID, 1))
            AdjustTotalFlowRate(value);
        else
            AddData(new StreamTotalFlow(value, 1));
    } else if (id >= 1 && id <= MaxCompDataID) {
        // The old item is deleted first so that the new flow takes its place instead of standing
        // beside it.
        DeleteData(id);
        AddData(new StreamCompFlow(id, value, 1));
    } else if ((id >= StreamTemperatureID && id <= StreamHeatRateID) ||
               (id >= StreamMWID && id <= StreamSumOfCompFlowsID)) {
        PutStreamData(id, value, 1);
    }
    // This must come before the old flow units return, because the numbers are still in the rate
    // unit set above.
    ToBase();
    PutFlowUnits(totalUnits, compUnits);
    return 1;
}

int UpdateStreamWithUserVal(unsigned recID,
                            unsigned id,
                            const double& value,
                            const std::string& message)
{
    StreamInput store(CFile::modeReadWrite);
    // User id 0 makes a missing record come back as null; any other id would produce a new array
    // and the message would not appear.
    std::unique_ptr<StreamDataArray> data(store.LoadData(recID, 0, std::string()));
    if (!data) {
        BeepMsgBox(message, 0, 0, 0);
        return 0;
    }
    data->UpdateWithUserVal(id, value);
    NkStream* drawn = FindStreamByRecID(recID);
    // With no drawn stream, StoreData takes the record id from the array's identity.
    if (!store.StoreData(data.get(), 3, drawn))
        return 0;
    // The files are closed before the engine is called to reflash the stream.
    store.Close();
    const auto& engine = streamEngineEntries();
    if (drawn && engine.RellReflashStream)
        engine.RellReflashStream(static_cast<unsigned>(StreamID(drawn).m_userID));
    return 1;
}

} // namespace vq4
