// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's menu bar.
#include "previous/VQ4/gui/ImporterMenus.h"

#include "previous/Migrator5/ConversionCommands.h"

#include <string>
#include <vector>

namespace {

using tav::res::MenuItem;

/// A command item: the library's own string for the command where it has one (its first line),
/// else the plain text given.
MenuItem importerItem(unsigned id, const char* text)
{
    // Stays empty unless loadString fills it. The && below reads it only after loadString has
    // reported success.
    std::string own;
    // Both tests are needed: a command without a string and a command whose string is empty each
    // fall through to the caller's text, so no item ends up with a blank label for want of a
    // string.
    if (tav::res::loadString(id, own) && !own.empty()) {
        // Cuts at the first line break: "Open a file\nOpen" gives "Open a file". Without a line
        // break, find returns npos and substr keeps the whole string. The caller's text is dropped
        // entirely here, including its mnemonic and any shortcut after the tab, so those show only
        // if the library's string has them too.
        return {id, own.substr(0, own.find('\n')), {}};
    }
    // The empty list marks the item as a command with nothing below it.
    return {id, text, {}};
}

// Builds a drop-down from a title and its items. The title is used exactly as given and is never
// looked up in the library, so the mnemonics of drop-downs are fixed by this table, while those of
// items made by importerItem can change with the library's strings.
MenuItem importerPopup(const char* text, std::vector<MenuItem> items)
{
    // A drop-down carries id 0 because it runs no command itself. The list arrives by value, so
    // moving it hands the nested items on without copying the whole subtree again.
    return {0, text, std::move(items)};
}

// The separator has id 0, no text and no children. Drop-downs have id 0 as well, so only the empty
// text and the empty list tell the two apart. It is one shared constant, copied into each list
// that names it.
const MenuItem importerSeparator {};

// Sits at position 0 of the menu bar, which makes it the drop-down that a right click on the
// client area opens. Another drop-down placed ahead of it would take over that click.
MenuItem jobMenu()
{
    // The order on screen is the order of this list; the ids play no part in it, as 43291 standing
    // before 43290 and 43289 shows. Items can therefore be moved freely as long as each keeps its
    // own id.
    return importerPopup(
        "&Job", {importerItem(43291, "&New Job..."),
                 importerItem(43290, "&Load Job..."),
                 importerItem(43289, "Re&load Current Job"),
                 importerItem(43292, "&Copy Job..."),
                 importerItem(43293, "&Rename Job..."),
                 importerItem(43294, "&Delete Job..."),
                 importerSeparator,
                 importerItem(43295, "Load C&ase..."),
                 importerItem(43296, "Co&py Case..."),
                 importerItem(43297, "Rena&me Case..."),
                 importerItem(43298, "Dele&te Case..."),
                 importerSeparator,
                 importerItem(43299, "E&xport Job..."),
                 importerItem(43300, "&Import Job..."),
                 importerSeparator,
                 importerItem(43340, "New &Work Directory..."),
                 importerItem(43301, "&Switch Work Directory..."),
                 importerSeparator,
                 importerItem(43777, "Job &Note Pad\tF10"),
                 importerPopup("Time S&heets", {importerItem(42860, "&Accounting Information..."),
                                                importerItem(43302, "&Week Report"),
                                                importerItem(43303, "&Month Report"),
                                                importerItem(43304, "&Year-to-Date Report"),
                                                importerItem(43305, "&Delete Old Records")})});
}

MenuItem importMenu()
{
    // These ids are the named constants of ConversionCommands.h rather than literals, so the menu
    // follows if a number changes there.
    return importerPopup(
        "&Import", {importerItem(ChooseTargetDirectoryCommand, "Choose VQ5 &Work Directory..."),
                    importerItem(ConversionParametersCommand, "Conversion &Parameters..."),
                    importerItem(ConvertCurrentJobCommand, "Convert &Current Job"),
                    importerItem(ConvertAllCasesCommand, "Convert &All Cases")});
}

/// The component databank. Its "&View/Edit" drop-down (the only item with the mnemonic V) holds
/// the commands on the selected component; it is opened again after each of them.
MenuItem databankMenu()
{
    // Two mnemonics here are part of the program's control flow: PostComponentMenuKeys posts Alt+D
    // and then V to reach "&View/Edit". Changing either title, or giving V to another item of this
    // list, breaks the reopening. The SelectedComponentItem entry is written out in braces instead
    // of going through importerItem, so no library string can replace its placeholder text. The
    // other commands of "&View/Edit" are listed again in ComponentMenuCommands, and the two lists
    // have to be changed together.
    return importerPopup(
        "&Databank",
        {importerItem(42925, "Component &List...\tF5"), importerItem(43044, "&Electrolyte List..."),
         importerSeparator,
         importerPopup("&View/Edit", {{SelectedComponentItem, "(no component selected)", {}},
                                      importerItem(42973, "&Select Component...\tShift+F5"),
                                      importerSeparator,
                                      importerItem(42974, "S&ynonyms..."),
                                      importerItem(42975, "&Formulae..."),
                                      importerItem(42976, "&Classes..."),
                                      importerItem(42977, "&Minimum Data..."),
                                      importerItem(42978, "C&onstants..."),
                                      importerItem(42979, "&DIPPR Data..."),
                                      importerItem(42985, "&Electrolyte Data..."),
                                      importerItem(42987, "Other &T-Dependent Data..."),
                                      importerItem(43676, "UNIFAC &Groups..."),
                                      importerSeparator,
                                      importerItem(42988, "&Print Properties..."),
                                      importerSeparator,
                                      importerItem(43752, "Regress ES&D Constants..."),
                                      importerItem(43753, "Regress SAFT Co&nstants...")}),
         importerItem(43008, "&New Component..."), importerItem(43017, "C&opy Component..."),
         importerItem(43019, "De&lete Component..."), importerSeparator,
         importerItem(42994, "&Binary Interaction Parameters..."),
         importerPopup("&Regress Interaction Parameters", {importerItem(43670, "&ESD Pairs..."),
                                                           importerItem(43671, "&SAFT Pairs...")}),
         importerPopup("&UNIFAC Groups",
                       {importerItem(43025, "New &Main Group..."),
                        importerItem(42998, "&Edit Main Group Data..."),
                        importerItem(43026, "&Delete Main Group..."), importerSeparator,
                        importerItem(43023, "New &Subgroup..."),
                        importerItem(42997, "Edit S&ubgroup Data..."),
                        importerItem(43024, "Delete Su&bgroup...")}),
         importerSeparator, importerItem(43004, "Databank &Access..."),
         importerItem(43005, "Cla&ss Access..."), importerSeparator,
         importerItem(43037, "&Import Neutral File...")});
}

MenuItem unitsMenu()
{
    // 42944 and 42945 also appear in the "&Units" menu of RunViewMenuResource. There they go
    // through runItem, so the same command can carry a different label in the two menus.
    return importerPopup(
        "&Units",
        {importerItem(42944, "&Current Units..."), importerItem(42933, "&Stream Units..."),
         importerItem(42945, "&Reset Current Units..."), importerSeparator,
         importerItem(42932, "&Edit Profile..."), importerItem(42942, "C&opy Profile..."),
         importerItem(42943, "&Delete Profile..."), importerItem(42946, "&New Jobs Profile..."),
         importerSeparator, importerItem(42935, "&EU Converter\tF6")});
}

MenuItem thermoMenu()
{
    // The table holds labels and ids only. Whether an item can be chosen is decided by the frame
    // in IsCommandEnabled, which allows the removals only while their table has editable entries.
    return importerPopup("&Thermo",
                         {importerItem(43063, "Add &K-Value Model..."),
                          importerItem(43064, "&Remove K-Value Model..."), importerSeparator,
                          importerItem(43441, "Add &Enthalpy Model..."),
                          importerItem(43442, "Re&move Enthalpy Model...")});
}

/// The run commands of the full program: the importer accepts and ignores them, and deletes
/// this drop-down when its frame is made.
MenuItem runMenu()
{
    // The items are built directly, without importerItem, so no library string is looked up for
    // them.
    std::vector<MenuItem> items;
    // Both ends are included, which gives six items, "Command 43088" to "Command 43093".
    for (unsigned id = 43088; id <= 43093; ++id)
        items.push_back({id, "Command " + std::to_string(id), {}});
    // The drop-down's place in the menu bar matters more than its contents, since the frame leaves
    // out the sixth item by position.
    return importerPopup("&Run", std::move(items));
}

MenuItem calculateMenu()
{
    // The nested "&View" does not compete with the "&View" of the menu bar: Alt and a letter looks
    // only at the titles on the bar. 43179 and 43180 are offered again under "&Thermo" in
    // RunViewMenuResource, with other labels for the same commands.
    return importerPopup(
        "&Calculate",
        {importerItem(43222, "&Output Reports..."), importerItem(43359, "&Equipment Cost..."),
         importerItem(43212, "Engineering &Units..."), importerSeparator,
         importerPopup("O&ptions", {importerItem(43174, "&Convergence..."),
                                    importerItem(43179, "&K-Value Options..."),
                                    importerItem(43180, "&Enthalpy Options..."),
                                    importerItem(43178, "K/H E&xpert..."),
                                    importerItem(43181, "&Miscellaneous T-P Options..."),
                                    importerItem(43182, "&BIP Matrices..."), importerSeparator,
                                    importerItem(43175, "&Assay Characterization..."),
                                    importerItem(43176, "Define &Solids..."),
                                    importerItem(43177, "&Particle Size Distribution...")}),
         importerPopup("&Sizing",
                       {importerItem(43224, "&Trays..."), importerItem(43225, "&Packing..."),
                        importerItem(43226, "P&ipe..."), importerItem(43229, "&Vessel..."),
                        importerItem(43230, "&Orifice..."),
                        importerItem(43231, "&Control Valve..."),
                        importerItem(43232, "&Relief Device...")}),
         importerPopup("P&lots",
                       {importerItem(43216, "Phase &Envelopes..."),
                        importerItem(43215, "&Binodal..."), importerItem(43217, "&Heat Curves..."),
                        importerItem(43218, "&Composite Heat Curves..."),
                        importerItem(43220, "&Distillation Curves..."),
                        importerItem(43219, "&Stream Properties...")}),
         importerPopup("&View", {importerItem(43211, "&Convergence"),
                                 importerItem(43208, "&Distillation Curves"),
                                 importerItem(43210, "&Particle Size Distribution"),
                                 importerItem(43203, "&Thermodynamics"),
                                 importerItem(42861, "T&opology")})});
}

MenuItem reportsMenu()
{
    // Shares the mnemonic R with the run menu. Once the frame has left that one out, R belongs to
    // this drop-down alone.
    return importerPopup(
        "&Reports",
        {importerItem(43127, "&Warnings..."),
         importerPopup(
             "&Component Listings",
             {importerItem(43563, "By Component &ID"), importerItem(43881, "By &CAS Number"),
              importerItem(43566, "By &Formula"), importerItem(43569, "By &Synonym"),
              importerItem(43573, "By &Boiling Point"), importerItem(43575, "By &Molecular Weight"),
              importerItem(43577, "By Specific &Gravity"), importerItem(43623, "By &Dipole Moment"),
              importerItem(43625, "By Solubility &Parameter")}),
         importerSeparator, importerItem(43137, "&Graphics Page Setup..."),
         importerItem(43138, "&Report Page Setup...")});
}

/// New, edit, copy and delete of one kind of drawing object.
MenuItem
drawingObjects(const char* text, unsigned add, unsigned edit, unsigned copy, unsigned remove)
{
    // The parameters follow the order on screen: new, edit, copy, delete. All four ids are passed
    // one by one because the kinds are not numbered alike, so they cannot be worked out from the
    // first.
    return importerPopup(text,
                         {importerItem(add, "&New..."), importerItem(edit, "&Edit..."),
                          importerItem(copy, "&Copy..."), importerItem(remove, "&Delete...")});
}

MenuItem graphicsMenu()
{
    // Mind the order of the second and third id, which are edit and copy. For the symbols edit is
    // 42824 and copy 42825, but for the icons edit is 42831 and copy 42830, and the last two kinds
    // also have copy as the lower number. Sorting the arguments would swap the two commands
    // without any error from the compiler.
    return importerPopup("&Graphics",
                         {drawingObjects("&Symbols", 42823, 42824, 42825, 42826),
                          drawingObjects("&Icons", 42829, 42831, 42830, 42832),
                          drawingObjects("&Flowsheet Groups", 42846, 42848, 42847, 42849),
                          drawingObjects("&Unit Operations", 42867, 42869, 42868, 42870),
                          importerSeparator, importerItem(43199, "&Plot Properties...")});
}

MenuItem toolsMenu()
{
    // The text after a tab is the shortcut shown beside the label. As with every importerItem, it
    // is only the fallback for a command that has no string in the library.
    return importerPopup("T&ools",
                         {importerItem(42940, "Calculato&R\tF7"),
                          importerItem(1960, "&Desktop Calculator\tShift+F7"),
                          importerItem(1963, "&Handy Files...\tShift+F6"), importerSeparator,
                          importerItem(43125, "Add &Unit-Operation Model..."),
                          importerItem(43126, "&Remove Unit-Operation Model..."), importerSeparator,
                          importerItem(43780, "&Settings...")});
}

MenuItem viewMenu()
{
    // These three ids are the ones the frame's toggle handlers answer to: 42954 for the caption,
    // 43423 for the tool bar and 43424 for the status bar. The check marks come from the frame,
    // not from this table.
    return importerPopup("&View",
                         {importerItem(42954, "&Caption"), importerItem(43423, "&Tool Bar"),
                          importerItem(43424, "&Status Bar")});
}

MenuItem helpMenu()
{
    return importerPopup("&Help", {importerItem(43920, "&Help Topics"), importerSeparator,
                                   importerItem(57664, "&About VQ4 Import...")});
}

} // namespace

// Builds the whole tree anew on each call, so the library's strings are looked up again each time.
// The order of the calls is binding up to runMenu(): a drop-down inserted before it would move it
// to position 6, and the frame would leave out the thermo menu or the new one instead.
tav::res::MenuResource ImporterMenuResource()
{
    // Position 5 is the run menu the frame deletes.
    return {128,
            {jobMenu(), importMenu(), databankMenu(), unitsMenu(), thermoMenu(), runMenu(),
             calculateMenu(), reportsMenu(), graphicsMenu(), toolsMenu(), viewMenu(), helpMenu()}};
}

namespace {

// The counterpart of importerItem without the lookup: the text given here is always the one in the
// table, even when the library has a string for the same id.
MenuItem runItem(unsigned id, const char* text)
{
    return {id, text, {}};
}

MenuItem sensitivityMenu()
{
    // "Run &All", "Rec&ycles ..." and their neighbours repeat labels of the "&Run" menu that
    // contains this one, but they are separate commands: 43519 with Shift+F8 here, 43134 with F8
    // there. The CurrentStudyItem entry starts with the text for the case that no study is loaded.
    return importerPopup(
        "&Sensitivity Analysis",
        {runItem(43270, "&New Analysis ..."), runItem(43271, "&Load Analysis ..."),
         runItem(43136, "&Edit ..."), runItem(43272, "&Copy ..."), runItem(43273, "&Rename ..."),
         runItem(43274, "&Delete ..."), importerSeparator,
         runItem(CurrentStudyItem, "No study loaded."), importerSeparator,
         runItem(43519, "Run &All\tShift+F8"), runItem(43520, "Run Selected &UnitOp<s>"),
         runItem(43521, "Rec&ycles ..."), runItem(43522, "Calc. &Sequence ..."), importerSeparator,
         runItem(43530, "&Plot Results ..."), runItem(43531, "&View Results ...")});
}

MenuItem dynamicsMenu()
{
    // The ids are not in ascending order (43923 comes before 43922), so each is written out and
    // not counted up from a first one.
    return importerPopup("&Dynamics", {runItem(43923, "Set simulation run &Time ..."),
                                       runItem(43922, "&Restore to initial state"),
                                       runItem(43925, "Run from &Initial state"),
                                       runItem(43926, "Run from &Current state"), importerSeparator,
                                       runItem(43924, "Select recorded &Streams ..."),
                                       runItem(43927, "&Plot stream histories ..."),
                                       runItem(43928, "Plot &UnitOp histories ..."),
                                       runItem(43929, "&View stream histories ..."),
                                       runItem(43930, "View unitOp &Histories ...")});
}

/// The engine's stream reports of one kind: the streams chosen, all, the feeds, the products and
/// the streams of a unit clicked.
MenuItem streamReports(const char* text, unsigned first, std::vector<MenuItem> leading = {})
{
    // The leading items come before the five reports. The default is an empty list, and then the
    // drop-down starts with "&Select Streams ...".
    std::vector<MenuItem> items = std::move(leading);
    // The position in this array is the offset added to the first id, so the order of the texts
    // must match the numbering of the commands.
    const char* const texts[] = {"&Select Streams ...", "&All Streams", "&Feed Streams",
                                 "&Product Streams", "&UnitOp Streams"};
    // Needs five consecutive ids from first on. The compositions start at 43241 and end at 43245,
    // the properties run from 43247 to 43251, and 43246 between them is the properties' own
    // leading item. The bound has to equal the number of texts.
    for (unsigned i = 0; i < 5; ++i)
        items.push_back(runItem(first + i, texts[i]));
    return importerPopup(text, std::move(items));
}

} // namespace

tav::res::MenuResource RunViewMenuResource()
{
    // Uses only runItem and importerPopup, directly or through its helpers, so the result is the
    // same whatever strings the library holds. "Edit &FlowSheet" is a plain command standing among
    // the drop-downs, so code that walks the top level must expect an entry with an id and no
    // children.
    return {
        135,
        {importerPopup("Contro&L", {runItem(57648, "&New Window")}),
         importerPopup("&Units", {runItem(42944, "Current &Units ...\tCtrl+E"),
                                  runItem(42945, "&Reset Current Units ..."),
                                  runItem(43201, "Set &Flow Units")}),
         runItem(42917, "Edit &FlowSheet"),
         importerPopup("&Components", {runItem(42925, "Component &List ...\tF5"),
                                       runItem(43742, "Pick component ...\tShift+F5"),
                                       runItem(42989, "DataBank &Plots")}),
         importerPopup("&Thermo",
                       {runItem(43179, "&K Values ..."), runItem(43180, "&Enthalpy ..."),
                        runItem(43276, "&Test Thermo"), runItem(43281, "&Phase Envelope")}),
         importerPopup("&Streams",
                       {runItem(43124, "&Select Stream<s> ..."), runItem(43191, "&Feed Streams"),
                        runItem(43192, "&Cut Streams"), runItem(43253, "&UnitOp Streams"),
                        importerSeparator, runItem(43193, "C&opy Stream ..."),
                        runItem(43735, "Fl&ashCalc ...")}),
         importerPopup("&UnitOps",
                       {runItem(43153, "&Select UnitOp<s> ..."), runItem(43194, "&All UnitOps"),
                        importerSeparator, runItem(43265, "C&opy UnitOp ...")}),
         importerPopup("&Run",
                       {runItem(43134, "Run &All\tF8"), runItem(43195, "Run Selected &UnitOp<s>"),
                        runItem(43196, "Rec&ycles ..."), runItem(43197, "Calc. &Sequence ..."),
                        importerSeparator, sensitivityMenu(), dynamicsMenu(), importerSeparator,
                        runItem(43644, "Reset Cu&t Streams"), runItem(43200, "Sa&ve Results")}),
         importerPopup(
             "&View", {runItem(43202, "Unit&Ops ..."), streamReports("Stream &Compositions", 43241),
                       streamReports("Stream &Properties", 43247,
                                     {runItem(43246, "Select Properties ..."), importerSeparator}),
                       importerSeparator, runItem(43133, "&Flowrates ..."),
                       runItem(43198, "&Temperatures ..."), runItem(43204, "&Pressures ..."),
                       importerSeparator, runItem(43205, "To&wer Profiles"),
                       runItem(43206, "Tra&y Compositions"), runItem(43207, "TraY P&roperties"),
                       runItem(43209, "&Batch Column History")}),
         importerPopup("&Plot", {runItem(43214, "&TPXY"), runItem(43213, "To&wer Profiles"),
                                 runItem(43221, "&Batch Column History"),
                                 runItem(43886, "Hengstebec&k Plots"),
                                 runItem(43372, "Stream &Recorder History"),
                                 runItem(43804, "Controller &Functions")}),
         importerPopup("&Output",
                       {runItem(42921, "&New PFD"), runItem(42922, "&Copy PFD ..."),
                        runItem(42923, "&Edit PFD ..."), runItem(42924, "&Delete PFD ...")}),
         importerPopup("Ut&Ils",
                       {runItem(43233, "CO&2"), runItem(43234, "&Hydrates"),
                        runItem(43235, "&Depress"), runItem(43236, "&TOC / COD"), importerSeparator,
                        runItem(43237, "Pure Regression"), runItem(43238, "&BIP Regression"),
                        runItem(43239, "&Electrolyte"), runItem(43240, "&Rate Regression"),
                        importerSeparator, runItem(43887, "&Mass Transfer Test"),
                        runItem(43801, "E&xecute Parser"),
                        runItem(43781, "En&vironmental Report")}),
         importerPopup("E&qSize", {runItem(43227, "&Shell and Tube")}),
         importerPopup("&Zoom", {runItem(42818, "Zoom &In"), runItem(42819, "Zoom &Out"),
                                 runItem(42875, "Zoom to &Fit"), runItem(42833, "&Reset Zoom")}),
         importerPopup("&Help", {runItem(43920, "&Help Topics")})}};
}

const std::set<unsigned>& ComponentMenuCommands()
{
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid and every caller sees the same set. It holds the thirteen commands of the databank's
    // "&View/Edit" drop-down and leaves out SelectedComponentItem, which only displays a text. A
    // command added to that drop-down has to be added here too, or it will not count as a
    // component command.
    static const std::set<unsigned> commands = {42973, 42974, 42975, 42976, 42977, 42978, 42979,
                                                42985, 42987, 42988, 43676, 43752, 43753};
    return commands;
}
