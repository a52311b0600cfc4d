// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The analysis that turns a drawn flowsheet into its calculation sequence: the order of the
/// streams, the torn streams that break every cycle, the recycle loops and their order.
#pragma once

#include <string>
#include <vector>

namespace vq4 {

class CalcSequence;
class NkFSheetAssembly;
class NkStream;
class NkStreamList;
class NkUnitOp;
class NkUnitOpList;

struct CalcStreamNode
{
    NkStream* stream = nullptr;
    unsigned recID = 0, userID = 0;
    unsigned fromUnitID = 0;
    int fromOutlet = 0;
    unsigned toUnitID = 0;
    int toInlet = 0;
    std::string label;
    unsigned flags = 0; ///< 1 sequenced, 2 torn, 4 torn by the user
    unsigned cutBy = 0;
    bool processed = false;
};

struct CalcUnitOpNode
{
    NkUnitOp* unitOp = nullptr;
    unsigned recID = 0, userID = 0;
    int inletCount = 0, outletCount = 0, connectedInlets = 0, connectedOutlets = 0;
    int releasedOutlets = 0;
    std::string label, modelName;
    unsigned flags = 0;
    int userCutInlets = 0, pendingInputs = 0;
    std::vector<unsigned> reachFrom, reachTo, loopMembership;
    int loopNumber = 0, level = 0;
};

struct CalcLoopGroup
{
    int number = 0, level = 0, memberCount = 0;
    std::vector<unsigned> membership;
};

struct CalcLoopUnits
{
    int number = 0, capacity = 0;
    std::vector<unsigned> unitIDs;
};

class CalcTopology
{
public:
    explicit CalcTopology(NkFSheetAssembly* flowsheet);
    ~CalcTopology();
    CalcTopology(const CalcTopology&) = delete;
    CalcTopology& operator=(const CalcTopology&) = delete;

    /// A new sequence owned by the caller; sets or clears every stream's automatic cut flag.
    CalcSequence* BuildSequence();

private:
    CalcUnitOpNode* unitNode(unsigned recID);
    void orderStreams();
    bool onePass();
    /// The stream nodes not processed yet, in list order.
    std::vector<CalcStreamNode*> unprocessed() const;
    void process(CalcStreamNode* s);
    bool sweep(CalcUnitOpNode*& held);
    bool sweepStep();
    int tearSearch();
    int tearFromActive();
    unsigned pathSearch(CalcUnitOpNode* u, CalcUnitOpNode* root);
    void findLoops();
    bool addStream(CalcSequence& sequence, CalcStreamNode* s, bool recycle);
    void addLoop(CalcSequence& sequence, CalcStreamNode* torn);

    NkFSheetAssembly* flowsheet;
    NkStreamList* streamList;
    NkUnitOpList* unitOpList;
    std::vector<CalcStreamNode*> streamNodes; ///< in processing order once ordered
    std::vector<CalcUnitOpNode*> unitNodes;   ///< ascending record id
    int cutCount = 0;
    bool restart = false;
    int pendingStreams = 0;
    std::size_t boundary = 0;
    int active = 0;
    std::vector<CalcStreamNode*> cutArray;
    std::vector<CalcLoopUnits> loops;
};

} // namespace vq4
