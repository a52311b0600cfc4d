// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rate regression's own string table, joined to the resource chain when the library loads.
#include "previous/kineticfit4/RateFitTexts.h"

#include "previous/kineticfit4/RateRegression.h"
#include "resources/sharedres/ResourceChain.h"

#include <string>
#include <utility>

namespace vq4 {
namespace {

using tav::res::Ctl;

// Builds the strings and dialog templates of the rate regression and hands them to the resource
// chain as one module. The builders are declared here because rateFitTexts() calls them above
// their definitions; each returns a finished template by value, which the module then stores under
// the template's id. rateFitTexts() creates the module on its first call and returns the same
// object afterwards. JoinRateFitTexts() passes that object to the chain, and
// GetRateFitResourceHandle() does the same before it returns the address. A new dialog therefore
// needs a builder, a declaration here and an addDialog call.
tav::res::DialogTemplate regressionControlsTemplate();
tav::res::DialogTemplate variableSelectionTemplate();
tav::res::DialogTemplate experimentSelectionTemplate();
tav::res::DialogTemplate experimentConditionsTemplate();
tav::res::DialogTemplate feedRateTemplate();
tav::res::DialogTemplate rateFileChoiceTemplate();
tav::res::DialogTemplate analysisModificationTemplate();
tav::res::DialogTemplate experimentModificationTemplate();
tav::res::DialogTemplate columnPageTemplate();
tav::res::DialogTemplate rateUnitsTemplate();
tav::res::DialogTemplate reactionKineticsTemplate();

// The main menu: the loaded analysis's name, the eleven operations in one group, OK and Exit.
tav::res::DialogTemplate rateMenuTemplate()
{
    tav::res::DialogTemplate d;
    d.id = 139;
    d.caption = " Rate Regression Main Menu ";
    d.cx = 220;
    d.cy = 232;
    // The id 65535 is shared by plain captions and group boxes throughout these templates, so it
    // cannot be used to find one particular control. A label whose text starts out empty has an id
    // of its own instead, such as 4865 or 42019.
    d.controls.push_back({65535, Ctl::Static, 8, 8, 60, 8, tav::res::CsNone, "Loaded Analysis"});
    // The edit is disabled because the name is only shown here. The same id 4861 returns in
    // dialogs 135 and 134, and in 134 the user can type into it.
    d.controls.push_back({4861, Ctl::Edit, 70, 6, 142, 12,
                          tav::res::CsBorder | tav::res::CsAutoHScroll | tav::res::CsDisabled, ""});
    d.controls.push_back({65535, Ctl::GroupBox, 6, 24, 208, 180, tav::res::CsNone, " Operation "});
    // Operations count from 1, and the same number selects the control id, the label text and the
    // digit shown on the button. Changing the start value would shift all three.
    for (int op = 1; op <= RateMenuOperationCount; ++op) {
        // Rows are 15 units apart: operation 1 sits at y = 35 and operation 11 at y = 185, ending
        // at 198, inside the group box that ends at 204. A twelfth row would run from 200 to 213,
        // past the box and into the buttons at 210, so the box, the buttons and the dialog height
        // would have to move with it.
        const int y = 20 + 15 * op;
        // CsGroup goes on the first radio button alone, which makes the whole run one group in
        // which a choice clears the previous one. If each button had it, each would form its own
        // group and several could be selected together.
        d.controls.push_back(
            {RateMenuOperationControl(op), Ctl::Radio, 14, y, 22, 13,
             tav::res::CsTabStop | (op == 1 ? tav::res::CsGroup : tav::res::CsNone),
             std::to_string(op)});
        // The label is a separate control, since the button's own caption is just the number. It
        // starts at x = 42, 6 units right of the button's edge at 36, and 2 units lower, so that
        // its 8-unit height is about centred on the button's 13.
        d.controls.push_back(
            {65535, Ctl::Static, 42, y + 2, 166, 8, tav::res::CsNone, RateMenuOperationLabel(op)});
    }
    // The ids 998 and 999 serve as the confirming and the leaving button in each template here
    // that has buttons, whatever the caption says: 999 reads Exit here, Cancel elsewhere, and
    // Return to Rate Regression Menu in dialog 134.
    d.controls.push_back({998, Ctl::DefButton, 46, 210, 50, 14, tav::res::CsTabStop, "&OK"});
    d.controls.push_back({999, Ctl::Button, 124, 210, 50, 14, tav::res::CsTabStop, "&Exit"});
    return d;
}

// Returns a reference to one object that lives until the program ends, so callers may keep its
// address but must not delete it.
tav::res::ResourceModule& rateFitTexts()
{
    // The lambda runs once, on the first call, and C++ makes other threads wait until it has
    // finished. A caller therefore gets the module with its strings and dialogs already added,
    // even when that first call happens while other static objects are still being set up. If
    // building throws, the next call starts again.
    static tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("kineticfit4");
        const char* const kinds[] = {"Ignore",        "Time",         "Temperature",
                                     "Reaction heat", "Total volume", "Component value",
                                     "Reaction rate", "X value",      "Y value"};
        // The array position gives the id: "Ignore" is 32796, "Reaction heat" at position 3 is
        // 32799 and "Y value" is 32804. The order is the same as that of the radio buttons in
        // dialog 133, so a kind added or moved in one place must be changed in the other as well.
        for (unsigned i = 0; i < 9; ++i)
            m.addString(32796 + i, kinds[i]);
        m.addString(32792, "PATIENCE !\n\nReading import file");
        // This text and the next four each take one string argument, the path of the rate file, on
        // a line of its own. The placeholder must stay when the wording changes.
        m.addString(32874, "Unable to create the\nspecified rate file:\n-->%s");
        m.addString(32875, "Unable to locate the\nspecified rate file:\n-->%s");
        m.addString(32876, "The rate file you specified\n-->%s\nhas an invalid signature");
        m.addString(32877, "The rate file you specified\n-->%s\nhas an invalid version number");
        m.addString(32878, "The contents of your rate file\n-->%s\nhave been corrupted");
        m.addString(33076,
                    "Unable to determine the delimeter\r\nbeing used to separate the values\r\n"
                    "on each line of the import rateFile\r\n--> %s");
        m.addString(33077,
                    "The values on each line of the import\r\nrateFile --> %s\r\nappear to be "
                    "formatted in fixed-width\r\ncolumns, but these column widths are not\r\n"
                    "consistent for every line in the file\r\ni.e. one or more columns are "
                    "overlapped");
        // Two strings are filled in, first the file and then the name of the separator. Rewording
        // that swaps them would print each in the other's place, as both are %s and no compiler
        // check would notice.
        m.addString(33078,
                    "It appears that the values on\r\neach line of the import rateFile\r\n"
                    "--> %s\r\nare separated by a  %s\r\nbut all lines contain non-numeric\r\n"
                    "data as well as numeric data");
        // The number must be passed as an unsigned int; experiment 3 gives " Experiment 3 ".
        m.addString(33080, " Experiment %u ");
        // The dialogs are identified by the id each builder sets, not by their order here: the
        // first one added is 139 and the second 131.
        m.addDialog(rateMenuTemplate());
        m.addDialog(regressionControlsTemplate());
        m.addDialog(variableSelectionTemplate());
        m.addDialog(experimentSelectionTemplate());
        m.addDialog(experimentConditionsTemplate());
        m.addDialog(feedRateTemplate());
        m.addDialog(rateFileChoiceTemplate());
        m.addDialog(analysisModificationTemplate());
        m.addDialog(experimentModificationTemplate());
        m.addDialog(columnPageTemplate());
        m.addString(33079, " Column %u ");
        m.addString(32795, "Describe each Column in %s");
        m.addString(33083, " New Analysis Name ");
        m.addString(33084, " Analysis Modifications ");
        m.addString(33090, " Experiment Modifications ");
        m.addString(33095, " Column Specifications for %s ");
        m.addString(33075, "Select Rate Data File for Importing");
        m.addString(32829, " Specify Path and Name for Saving New Analysis ");
        m.addString(32830, " Select Analysis File for Rate Regression ");
        m.addString(32831, "The Rate Data File\n-->%s\ndoes not exist ... TRY AGAIN!");
        // This text and those that follow, up to the ones about units and components, report a
        // rejected choice of columns. They name the limits the user sees: at least two columns,
        // and no more than one each for time, temperature and total volume.
        m.addString(32818, "You must select at least 2 columns");
        m.addString(32819, "You selected more than 1 TIME column");
        m.addString(32820, "You selected more than one TEMPERATURE column");
        m.addString(32821, "You selected more than one TOTAL VOLUME column");
        // Two texts ask for at least one column from a set, and the sets differ. This one lists
        // time, reaction heat and reaction rate; the next lists time, temperature and component
        // value. A file with just temperature and component columns would meet the second list but
        // not this one, so they are not interchangeable.
        m.addString(32822, "You must select at least\n1 of the following values:\n\na TIME "
                           "column\na REACTION HEAT column\na REACTION RATE column");
        m.addString(32883, "You must select at least\n1 of the following values:\n\na TIME "
                           "column\na TEMPERATURE column\na COMPONENT VALUE column");
        // Takes the column number as an unsigned int, as does the next text about the component.
        m.addString(32823, "You forgot to select\nengineering units for\nthe value in column %u");
        m.addString(32824, "You forgot to select\na component for the\nvalue in column %u");
        m.addString(33101, "%s - Feed Rate Schedule");
        // The step number is padded to two digits so that the rows of a schedule line up: step 3
        // gives "Step 03 >>" and step 12 gives "Step 12 >>". From step 100 on the text grows by
        // one character.
        m.addString(33102, "Step %02u >>");
        m.addString(33103, "Delta Time");
        m.addString(33104, "Time");
        m.addString(33106, "Cumulative Feed");
        m.addString(33107, "Feed Rate");
        // The choice texts come in pairs, a window title at one id and the matching prompt at the
        // next: 33091 with 33092, 33093 with 33094, and likewise for the experiment choices
        // further down. This suits dialogs 135 and 137, whose caption and heading are empty in the
        // template.
        m.addString(33091, " Remove Rate File ");
        m.addString(33092, "Select rate file to be removed from experiment");
        m.addString(33093, " Update Rate File ");
        m.addString(33094, "Select rate file to be updated");
        m.addString(33098, " Select Experiment<s> ");
        m.addString(33099, "Select experiment<s> for regression / plotting");
        m.addString(33085, " View / Edit Experiment ");
        m.addString(33086, "Select experiment for view / edit");
        m.addString(33087, " Remove Experiment ");
        m.addString(33088, "Select experiment to be removed");
        m.addString(33089, "Experiment");
        m.addString(33081, "The experiments you selected have no\r\nvalues that are candidates for "
                           "selection\r\nas independent or dependent variables");
        m.addString(32834, "Raw Data Plot for Analysis");
        m.addString(32836, "Raw Rate Data Plot");
        m.addString(33112, "Please do regression first, then plot");
        m.addString(33131, "No available plot data");
        // The trailing blank leaves room for a name to be put directly after the word, so it
        // should survive any edit. The same text is also stored as 33425, the description of
        // analysis key 25.
        m.addString(33047, "Regressed ");
        m.addString(33128, "Inital guess ");
        m.addString(33070, "Rate Regression Plot");
        m.addString(33048, "Standard deviation");
        m.addString(33071, "Euclidean norm");
        m.addDialog(rateUnitsTemplate());
        m.addDialog(reactionKineticsTemplate());
        m.addString(32838, "Reaction Kinetics - Reaction %u");
        // The regression parameters: names by mode, captions and labels.
        const char* const isoNames[] = {"K", "Exp", "K<ads>", "Exp<ads>", "xExp", "yExp"};
        // The isothermal names take 32851 to 32856. At a single temperature a rate constant is one
        // number, so K and K<ads> stand here where the non-isothermal list needs an A and an E for
        // each.
        for (unsigned i = 0; i < 6; ++i)
            m.addString(32851 + i, isoNames[i]);
        const char* const nonIsoNames[] = {"A<rxn>", "E<rxn>",   "Exp",  "A<ads>",
                                           "E<ads>", "Exp<ads>", "xExp", "yExp"};
        // The non-isothermal names take 32859 to 32866. Splitting both constants makes the list
        // two longer and shifts what follows: "xExp" is at offset 4 (32855) in the isothermal list
        // but at offset 6 (32865) here. A parameter's index therefore has a meaning only together
        // with the mode.
        for (unsigned i = 0; i < 8; ++i)
            m.addString(32859 + i, nonIsoNames[i]);
        m.addString(32849, "Isothermal Regression Parameters");
        m.addString(32850, "Non-Isothermal Regression Parameters");
        m.addString(32871, "Reaction number");
        m.addString(32816, "Component");
        m.addString(32872, "Initial value");
        m.addString(32832, "Lower bound");
        m.addString(32833, "Upper bound");
        m.addString(32873, " Parameter %u ");
        // This template is built in place because it has neither controls nor a caption, just an
        // id and a size. Whatever it is to show has to be added by the code that uses it.
        tav::res::DialogTemplate frame;
        frame.id = 227;
        frame.caption = "";
        frame.cx = 90;
        frame.cy = 60;
        m.addDialog(frame);
        m.addString(33461, "You must first specify\r\nthe component list");
        m.addString(32837, "No reactions specified on\nReactions screen");
        m.addString(32879, "No parameters specified on\nRegression Control screen");
        // The run messages of the fit ("%02d" takes the code).
        const std::pair<unsigned, const char*> runTexts[] = {
            {32888, "REGR%02d: Reaction volume is not given"},
            {32889, "REGR%02d: Succeeded"},
            {32890, "REGR%02d: Succeeded. Actual & predicted relative reductions in sum of squares "
                    "are at most ftol"},
            {32891, "REGR%02d: Succeeded. Relative error between two consecutive iter. is at most "
                    "xtol"},
            {32892, "REGR%02d: Successful regression"},
            {32893, "LVMQ%02d: The cosine of the angle between fvec and any column"},
            {33031, "         of the jacobian is at most gtol in absolute value"},
            {32894, "LVMQ%02d: Number of calls to fcn has reached or exceeded maxfev"},
            {32895, "LVMQ%02d: ftol is too small. No further reduction in the sum of"},
            {33032, "         squares is possible"},
            {32896, "LVMQ%02d: xtol is too small. No further improvement in the"},
            {33033, "         approximate solution x is possible"},
            {32897, "LVMQ%02d: gtol is too small. fvec is orthogonal to the columns"},
            {33034, "         of the jacobian to machine precision"},
            {32898, "LVMQ%02d: Improper input parameters"},
            {32899, "REGR%02d: Error in least median square regression"},
            {32900, "REGR%02d: Error in Levenberg-Marquardt regression"},
            {32901, "REGR%02d: Input data error"},
            {32902, "REGR%02d: Least Median Squares method is only for linear regression"},
            {33035, "         Please choose Levenberg-Marquardt method"},
            {32903, "REGR%02d: If your regression is really linear"},
            {33036, "         Least Median Squares method is suggested"},
            {32904, "REGR%02d: Unpredicted error in regression"},
            {32905, "REGR%02d: Temperature cannot be selected as dependent variable "},
            {33037, "         in isothermal reaction"},
            {32906, "REGR%02d: No boiling temperature for component (ID number) %u"},
            {33038, "         Reaction heat calculation is not accurate"},
            {32907, "REGR%02d: No dippr data for component (ID number) %u"},
            {33039, "         Reaction heat calculation is not accurate"},
            {33041, "REGR%02d: No time column in raw data file, nor specified time interval"},
            {33043, "Since the temperature is an dependent variable\nyou must give data-recording "
                    "time interval\nOtherwise I cannot do the regression for you"},
            {33044, "REGR%02d: No available temperature data in non-isothermal regression"},
            {33045, "%s of reaction %u"},
            {33046, "Standard deviation is %g"},
            {33111, "There is no time interval for plot, a default value of 0.01 hour is given"},
            {33125,
             "Reaction No. is not specified at Regression parameters entry. \nPlease redo it"},
            {33126, "Component is not specified at Regression parameters entry. \nPlease redo it"},
            {33127, "Fit parameters are not better than their initial values"},
            {33134, "REGR%02d: Failed: the fit reached no minimum of the sum of squares (its "
                    "residuals far above the data's, or parameters outside their bounds)"},
            {33132, "Regression in progress. Please be patient"},
        };
        // Most texts here take the code as an int, so code 5 gives "REGR05: ...". Texts that begin
        // with blanks take no argument and continue an earlier one stored under a distant id:
        // 33031 finishes the sentence of 32893. Some need more: 32906 and 32907 take the code and
        // then an unsigned component number, 33045 a string and then a reaction number, and 33046
        // a double. Both parts of a split sentence have to be edited together.
        for (const auto& [id, text] : runTexts)
            m.addString(id, text);
        // The batch reactor of the fit.
        m.addString(33123, "The dose component is not specified for RC1. \nPlease specify it");
        m.addString(33124,
                    "The initial charge data is not given for RC1. \nPlease give these data");
        m.addString(33133, "Parameter name is not picked. Please pick it");
        // The text ends in advice but contains a question, so the box that shows it must let the
        // user answer yes or no, not merely confirm.
        m.addString(32908,
                    "The volume of reaction mixture is not given\n Do you want the program to "
                    "calculate volume based on component data?\nIf you lack component data you "
                    "better specify\n a volume in the regression control data entry");
        // Descriptions of the analysis keys 1 to 45 (strings 33401 to 33445).
        const char* const keyTexts[] = {
            "Number of reactions",
            "Rate equation time units",
            "Rate equation liquid volume units",
            "Rate equation activation units",
            "Rate equation mole units",
            "Rate equation temperature reference",
            "Reaction Kinetics",
            "Frequency Factor",
            "Activation Energy",
            "Beta",
            "Heat or reaction",
            "Linear or non-linear regression",
            "LMS or LVM solver",
            "Isothermal or non-isothermal mode",
            "Number of independent variables",
            "Number of regression parameters",
            "Number of samplings",
            "Dependent variables tolerance",
            "Function values tolerance",
            "Factor functions tolerance",
            "Reaction temperature",
            "Reaction pressure",
            "Reaction volume",
            "Delta time",
            "Regressed ",
            "Standard deviation",
            "Euclidean norm of regressed vector",
            "Name of parameter         Regressed parameters",
            "Dependent variable of this point",
            "Regressed dependent variable for this point",
            "This paramter",
            "Flag of component parameters in rate equations",
            "X axis information",
            "Current x value in plot",
            "Exponential parameter of x",
            "Exponential parameter of y",
            "RC1 regression",
            "Y axis information",
            "Object array to hold regressed plots",
            "Object array to hold spec information of all regressed curves",
            "RC1 initial charge data",
            "RC1 dose component flag",
            "Inital guess ",
            "Initial standard deviation",
            "Euclidean norm of initial calc vector",
        };
        // Key n has its text at 33400 + n, so key 14, the isothermal mode, is 33414 and key 45 is
        // 33445. A text inserted in the middle would shift the descriptions of the keys after it.
        // The bound 45 is written out separately from the array: extra entries would be skipped,
        // and removing one without lowering the bound would read past the end.
        for (unsigned k = 0; k < 45; ++k)
            m.addString(33401 + k, keyTexts[k]);

        return m;
    }();
    return module;
}

// The regression controls: mode, type and solver, tolerances, counts, reaction conditions, the
// time interval and the RC1 flag. Beside the edits of a quantity stand its unit labels.
tav::res::DialogTemplate regressionControlsTemplate()
{
    using namespace tav::res;
    // The style shared by the input fields of this dialog. CsAutoHScroll lets a number longer than
    // the narrow box scroll while it is typed.
    constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;
    DialogTemplate d;
    d.id = 131;
    d.caption = "Regression Setup";
    d.cx = 300;
    d.cy = 214;
    // Three radio groups are kept apart by CsGroup on the first button of each: mode from 4815,
    // type from 4811 and solver from 4813. Without it, choosing a solver would clear the mode. A
    // group runs on to the next control with CsGroup in list order, and the Tab key follows that
    // order too, so moving an entry changes behaviour as well as layout.
    d.controls = {
        {65535, Ctl::GroupBox, 6, 4, 140, 50, CsNone, " Regression mode "},
        {4815, Ctl::Radio, 12, 14, 128, 10, CsGroup | CsTabStop, "Isothermal reactor"},
        {4816, Ctl::Radio, 12, 26, 128, 10, CsTabStop, "Adiabatic reactor"},
        {4817, Ctl::Radio, 12, 38, 128, 10, CsTabStop, "Use temperature profile"},
        {65535, Ctl::GroupBox, 154, 4, 140, 38, CsNone, " Type of regression "},
        {4811, Ctl::Radio, 160, 14, 128, 10, CsGroup | CsTabStop, "Linear regression"},
        {4812, Ctl::Radio, 160, 26, 128, 10, CsTabStop, "Non linear regression"},
        {65535, Ctl::GroupBox, 154, 46, 140, 38, CsNone, " Regression solver "},
        {4813, Ctl::Radio, 160, 56, 128, 10, CsGroup | CsTabStop, "Least median square (LMS)"},
        {4814, Ctl::Radio, 160, 68, 128, 10, CsTabStop, "Levenberg-Marquardt (LVM)"},
        {4893, Ctl::Static, 10, 62, 60, 8, CsNone, "Initial T"},
        {4831, Ctl::Edit, 74, 60, 46, 12, kEdit, ""},
        {42019, Ctl::Static, 122, 62, 28, 8, CsNone, ""},
        {65535, Ctl::Static, 10, 78, 60, 8, CsNone, "Reaction P"},
        {4832, Ctl::Edit, 74, 76, 46, 12, kEdit, ""},
        {42021, Ctl::Static, 122, 78, 28, 8, CsNone, ""},
        {65535, Ctl::Static, 10, 94, 60, 8, CsNone, "Reaction V"},
        {4833, Ctl::Edit, 74, 92, 46, 12, kEdit, ""},
        {42023, Ctl::Static, 122, 94, 28, 8, CsNone, ""},
        {65535, Ctl::GroupBox, 154, 88, 140, 58, CsNone, " Tolerances "},
        {65535, Ctl::Static, 160, 100, 70, 8, CsNone, "Variables"},
        {4821, Ctl::Edit, 234, 98, 54, 12, kEdit, ""},
        {65535, Ctl::Static, 160, 116, 70, 8, CsNone, "Function values"},
        {4822, Ctl::Edit, 234, 114, 54, 12, kEdit, ""},
        {65535, Ctl::Static, 160, 132, 70, 8, CsNone, "Factor functions"},
        {4823, Ctl::Edit, 234, 130, 54, 12, kEdit, ""},
        {65535, Ctl::Static, 10, 114, 80, 8, CsNone, "Number of parameters"},
        {4819, Ctl::Edit, 94, 112, 26, 12, kEdit, ""},
        {65535, Ctl::Static, 10, 130, 80, 8, CsNone, "Number of samplings"},
        {4820, Ctl::Edit, 94, 128, 26, 12, kEdit, ""},
        {65535, Ctl::Static, 10, 146, 60, 8, CsNone, "Time interval"},
        {4834, Ctl::Edit, 74, 144, 46, 12, kEdit, ""},
        {42055, Ctl::Static, 122, 146, 28, 8, CsNone, ""},
        {4892, Ctl::CheckBox, 10, 166, 180, 10, CsTabStop, "Is this RC1 data regression?"},
        {998, Ctl::DefButton, 80, 190, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 170, 190, 50, 14, CsTabStop, "&Cancel"},
    };
    return d;
}

// The choice of independent and dependent variables: one check list each.
tav::res::DialogTemplate variableSelectionTemplate()
{
    using namespace tav::res;
    // CsNotify makes the list report selections and clicks to the dialog, which it needs if it is
    // to react while the user is choosing. Both lists use this style so that they behave alike.
    constexpr unsigned kList = CsBorder | CsVScroll | CsTabStop | CsNotify;
    DialogTemplate d;
    d.id = 138;
    d.caption = " Select Independent and Dependent Variables";
    d.cx = 280;
    d.cy = 150;
    // The two halves mirror each other: the lists are 130 wide, at x = 6 and x = 144, leaving
    // margins of 6 and a gap of 8 in a width of 280. Widening one list means moving the other and
    // the dialog's edge.
    d.controls = {
        {65535, Ctl::Static, 6, 6, 130, 8, CsNone, "Independent variable<s>"},
        {4873, Ctl::ListBox, 6, 16, 130, 104, kList, ""},
        {65535, Ctl::Static, 144, 6, 130, 8, CsNone, "Dependent variable<s>"},
        {4874, Ctl::ListBox, 144, 16, 130, 104, kList, ""},
        {998, Ctl::DefButton, 70, 128, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 160, 128, 50, 14, CsTabStop, "&Cancel"},
    };
    return d;
}

// The choice of one or several entries of the loaded analysis from a check list.
tav::res::DialogTemplate experimentSelectionTemplate()
{
    using namespace tav::res;
    DialogTemplate d;
    d.id = 135;
    // The caption is empty, as is the heading 4865, so that one template can serve several
    // choices. The code that opens the dialog has to fill in both.
    d.caption = "";
    d.cx = 220;
    d.cy = 170;
    d.controls = {
        {65535, Ctl::Static, 6, 8, 60, 8, CsNone, "Analysis name"},
        {4861, Ctl::Edit, 70, 6, 144, 12, CsBorder | CsAutoHScroll | CsDisabled, ""},
        {4865, Ctl::Static, 6, 24, 208, 8, CsNone, ""},
        {4866, Ctl::ListBox, 6, 34, 208, 104, CsBorder | CsVScroll | CsTabStop | CsNotify, ""},
        {998, Ctl::DefButton, 40, 148, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 130, 148, 50, 14, CsTabStop, "&Cancel"},
    };
    return d;
}

// The name and the constant conditions of a new experiment.
tav::res::DialogTemplate experimentConditionsTemplate()
{
    using namespace tav::res;
    constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;
    DialogTemplate d;
    d.id = 132;
    d.caption = " Experiment Conditions ";
    d.cx = 250;
    d.cy = 150;
    // Each condition is a row of check box, value and unit list, 18 units apart, with consecutive
    // ids: 4839 to 4841 for temperature, 4842 to 4844 for pressure, 4845 to 4847 for volume.
    // Agitator speed has no unit list because its label already says RPM. The height 60 of a combo
    // box is that of its opened list, as usual in Windows dialogs, so it does not collide with the
    // row below.
    d.controls = {
        {65535, Ctl::Static, 6, 8, 70, 8, CsNone, "Experiment name"},
        {4838, Ctl::Edit, 80, 6, 164, 12, kEdit, ""},
        {4839, Ctl::CheckBox, 6, 26, 100, 10, CsTabStop, "Constant temperature"},
        {4840, Ctl::Edit, 110, 24, 60, 12, kEdit, ""},
        {4841, Ctl::ComboBox, 176, 24, 68, 60, CsTabStop, ""},
        {4842, Ctl::CheckBox, 6, 44, 100, 10, CsTabStop, "Constant pressure"},
        {4843, Ctl::Edit, 110, 42, 60, 12, kEdit, ""},
        {4844, Ctl::ComboBox, 176, 42, 68, 60, CsTabStop, ""},
        {4845, Ctl::CheckBox, 6, 62, 100, 10, CsTabStop, "Constant volume"},
        {4846, Ctl::Edit, 110, 60, 60, 12, kEdit, ""},
        {4847, Ctl::ComboBox, 176, 60, 68, 60, CsTabStop, ""},
        {4848, Ctl::CheckBox, 6, 80, 100, 10, CsTabStop, "Constant agitator RPM"},
        {4849, Ctl::Edit, 110, 78, 60, 12, kEdit, ""},
        {65535, Ctl::Static, 6, 100, 238, 16, CsNone,
         "If THIS experiment is not isothermal, leave constant temperature blank"},
        {998, Ctl::DefButton, 50, 126, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 150, 126, 50, 14, CsTabStop, "&Cancel"},
    };
    return d;
}

// The kind of a feed-rate schedule and its number of steps.
tav::res::DialogTemplate feedRateTemplate()
{
    using namespace tav::res;
    DialogTemplate d;
    d.id = 140;
    d.caption = "";
    d.cx = 230;
    d.cy = 150;
    // The two radio groups have interleaved ids: 4887 and 4890 are the time choices, 4888 and 4889
    // the rate choices. A group must therefore be handled by naming its two ids; the range 4887 to
    // 4890 would mix both questions. As an example of the time choice, changes at 0.5, 1 and 2 are
    // entered relatively as 0.5, 0.5 and 1.
    d.controls = {
        {65535, Ctl::Static, 6, 8, 110, 8, CsNone, "Feed rate (or amount) units"},
        {4885, Ctl::ComboBox, 120, 6, 104, 80, CsTabStop, ""},
        {65535, Ctl::Static, 6, 26, 130, 8, CsNone, "Number of rate (or amount) changes"},
        {4886, Ctl::Edit, 140, 24, 40, 12, CsBorder | CsTabStop, ""},
        {65535, Ctl::GroupBox, 6, 44, 106, 50, CsNone, " Time values are "},
        {4887, Ctl::Radio, 12, 58, 96, 10, CsTabStop | CsGroup, "Absolute values"},
        {4890, Ctl::Radio, 12, 74, 96, 10, CsNone, "Relative to previous value"},
        {65535, Ctl::GroupBox, 118, 44, 106, 50, CsNone, " Rate changes are "},
        {4888, Ctl::Radio, 124, 58, 96, 10, CsTabStop | CsGroup, "Feed rate"},
        {4889, Ctl::Radio, 124, 74, 96, 10, CsNone, "Cumulative amount"},
        {998, Ctl::DefButton, 40, 124, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 130, 124, 50, 14, CsTabStop, "&Cancel"},
    };
    return d;
}

// The choice of one rate file of an experiment.
tav::res::DialogTemplate rateFileChoiceTemplate()
{
    using namespace tav::res;
    DialogTemplate d;
    d.id = 137;
    d.caption = "";
    d.cx = 220;
    d.cy = 150;
    // The experiment's name uses the same id 4838 as in dialogs 132 and 136 but is disabled here,
    // since it just tells the user whose files are listed. The list has its own id, 4872, distinct
    // from 4866 in dialog 135.
    d.controls = {
        {65535, Ctl::Static, 6, 8, 60, 8, CsNone, "Experiment"},
        {4838, Ctl::Edit, 70, 6, 144, 12, CsBorder | CsAutoHScroll | CsDisabled, ""},
        {4865, Ctl::Static, 6, 24, 208, 8, CsNone, ""},
        {4872, Ctl::ListBox, 6, 34, 208, 86, CsBorder | CsVScroll | CsTabStop | CsNotify, ""},
        {998, Ctl::DefButton, 40, 128, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 130, 128, 50, 14, CsTabStop, "&Cancel"},
    };
    return d;
}

// What to change in an analysis.
tav::res::DialogTemplate analysisModificationTemplate()
{
    using namespace tav::res;
    DialogTemplate d;
    d.id = 134;
    d.caption = "";
    d.cx = 230;
    d.cy = 120;
    // The three operations have consecutive ids, 4862 to 4864, in the order shown. Only the first
    // is a tab stop: Tab enters the group once and the arrow keys move inside it.
    d.controls = {
        {65535, Ctl::Static, 6, 8, 60, 8, CsNone, "Analysis name"},
        {4861, Ctl::Edit, 70, 6, 154, 12, CsBorder | CsTabStop | CsAutoHScroll, ""},
        {65535, Ctl::GroupBox, 6, 24, 218, 66, CsNone, " Operation "},
        {4862, Ctl::Radio, 14, 38, 200, 12, CsTabStop | CsGroup, "View / edit existing experiment"},
        {4863, Ctl::Radio, 14, 54, 200, 12, CsNone, "Add new experiment"},
        {4864, Ctl::Radio, 14, 70, 200, 12, CsNone, "Remove experiment"},
        {998, Ctl::DefButton, 14, 98, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 80, 98, 136, 14, CsTabStop, "&Return to Rate Regression Menu"},
    };
    return d;
}

// What to change in an experiment: its name and conditions, its feed and its rate files.
tav::res::DialogTemplate experimentModificationTemplate()
{
    using namespace tav::res;
    constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;
    DialogTemplate d;
    d.id = 136;
    d.caption = "";
    d.cx = 250;
    d.cy = 230;
    // The name and the condition rows repeat dialog 132 with the same ids and positions, so code
    // that fills or reads those fields can work on either dialog. A change to one of these rows
    // belongs in both templates. The rate file operations below are 4867 to 4870, spaced 16 units
    // apart, and the last ends at 188, just inside the box that ends at 192.
    d.controls = {
        {65535, Ctl::Static, 6, 8, 70, 8, CsNone, "Experiment name"},
        {4838, Ctl::Edit, 80, 6, 164, 12, kEdit, ""},
        {4839, Ctl::CheckBox, 6, 26, 100, 10, CsTabStop, "Constant temperature"},
        {4840, Ctl::Edit, 110, 24, 60, 12, kEdit, ""},
        {4841, Ctl::ComboBox, 176, 24, 68, 60, CsTabStop, ""},
        {4842, Ctl::CheckBox, 6, 44, 100, 10, CsTabStop, "Constant pressure"},
        {4843, Ctl::Edit, 110, 42, 60, 12, kEdit, ""},
        {4844, Ctl::ComboBox, 176, 42, 68, 60, CsTabStop, ""},
        {4845, Ctl::CheckBox, 6, 62, 100, 10, CsTabStop, "Constant volume"},
        {4846, Ctl::Edit, 110, 60, 60, 12, kEdit, ""},
        {4847, Ctl::ComboBox, 176, 60, 68, 60, CsTabStop, ""},
        {4848, Ctl::CheckBox, 6, 80, 100, 10, CsTabStop, "Constant agitator RPM"},
        {4849, Ctl::Edit, 110, 78, 60, 12, kEdit, ""},
        {65535, Ctl::Static, 6, 98, 100, 8, CsNone, "Specify feed schedule"},
        {4891, Ctl::Button, 110, 96, 100, 14, CsTabStop, "Feed Rate Schedule"},
        {65535, Ctl::GroupBox, 6, 116, 238, 76, CsNone, " Rate File Operations "},
        {4867, Ctl::Radio, 14, 128, 220, 12, CsTabStop | CsGroup,
         "View / edit existing rate file information"},
        {4868, Ctl::Radio, 14, 144, 220, 12, CsNone, "Add new rate file"},
        {4869, Ctl::Radio, 14, 160, 220, 12, CsNone, "Update rate file"},
        {4870, Ctl::Radio, 14, 176, 220, 12, CsNone, "Remove rate file"},
        {65535, Ctl::Static, 6, 196, 238, 8, CsNone,
         "If THIS experiment is not isothermal, leave constant temperature black"},
        {998, Ctl::DefButton, 50, 210, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 150, 210, 50, 14, CsTabStop, "&Cancel"},
    };
    return d;
}

// One column of an imported rate file: its values, what they are, their units and component.
tav::res::DialogTemplate columnPageTemplate()
{
    using namespace tav::res;
    DialogTemplate d;
    d.id = 133;
    d.caption = "";
    d.cx = 260;
    d.cy = 180;
    // There is no OK or Cancel button, so the window that holds this page must provide them. The
    // kind cannot be computed from the button's id: Temperature is 1974, out of sequence, and
    // Reaction heat is kind 3 but 4855, five above the first button. A table or a switch is needed
    // to link the ids to the names from 32796 on.
    d.controls = {
        {65535, Ctl::Static, 6, 6, 80, 8, CsNone, "Observation"},
        {4854, Ctl::ListBox, 6, 16, 80, 156, CsBorder | CsVScroll, ""},
        {65535, Ctl::GroupBox, 94, 6, 160, 112, CsNone, " The values in this column are ... "},
        {4850, Ctl::Radio, 100, 18, 140, 10, CsTabStop | CsGroup, "To be ignored"},
        {4851, Ctl::Radio, 100, 29, 140, 10, CsNone, "Time"},
        {1974, Ctl::Radio, 100, 40, 140, 10, CsNone, "Temperature"},
        {4855, Ctl::Radio, 100, 51, 140, 10, CsNone, "Reaction heat"},
        {4856, Ctl::Radio, 100, 62, 140, 10, CsNone, "Total volume"},
        {4857, Ctl::Radio, 100, 73, 140, 10, CsNone, "Component value"},
        {4858, Ctl::Radio, 100, 84, 140, 10, CsNone, "Reaction rate"},
        {4859, Ctl::Radio, 100, 95, 140, 10, CsNone, "X value"},
        {4860, Ctl::Radio, 100, 106, 140, 10, CsNone, "Y value"},
        {65535, Ctl::Static, 94, 124, 70, 8, CsNone, "Engineering units"},
        {4852, Ctl::ComboBox, 170, 122, 84, 80, CsTabStop, ""},
        {65535, Ctl::Static, 94, 142, 70, 8, CsNone, "Select component"},
        {4853, Ctl::ComboBox, 170, 140, 84, 80, CsTabStop, ""},
    };
    return d;
}

// The number of reactions, the units of the rate equations and the reference temperature.
tav::res::DialogTemplate rateUnitsTemplate()
{
    using namespace tav::res;
    constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;
    DialogTemplate d;
    d.id = 129;
    d.caption = "Rate Equation Units Selection";
    d.cx = 250;
    d.cy = 146;
    // The unit label 42019 beside the reference temperature is empty until code sets it, and it
    // has the same id as the one beside the initial temperature in dialog 131. The four unit lists
    // are 4802 to 4805 from top to bottom.
    d.controls = {
        {65535, Ctl::Static, 6, 8, 150, 8, CsNone, "Number of reactions"},
        {4801, Ctl::Edit, 160, 6, 40, 12, kEdit, ""},
        {65535, Ctl::Static, 6, 24, 150, 8, CsNone, "Time units"},
        {4802, Ctl::ComboBox, 160, 22, 80, 60, CsTabStop, ""},
        {65535, Ctl::Static, 6, 40, 150, 8, CsNone, "Volume units"},
        {4803, Ctl::ComboBox, 160, 38, 80, 60, CsTabStop, ""},
        {65535, Ctl::Static, 6, 56, 150, 8, CsNone, "Activation E/H of Rxn units"},
        {4804, Ctl::ComboBox, 160, 54, 80, 60, CsTabStop, ""},
        {65535, Ctl::Static, 6, 72, 150, 8, CsNone, "Molar flow units"},
        {4805, Ctl::ComboBox, 160, 70, 80, 60, CsTabStop, ""},
        {65535, Ctl::Static, 6, 90, 150, 8, CsNone, "Reference temperature for heat of reaction"},
        {4806, Ctl::Edit, 160, 88, 50, 12, kEdit, ""},
        {42019, Ctl::Static, 214, 90, 30, 8, CsNone, ""},
        {998, Ctl::DefButton, 50, 122, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 150, 122, 50, 14, CsTabStop, "&Cancel"},
    };
    return d;
}

// The kinetic constants of one reaction.
tav::res::DialogTemplate reactionKineticsTemplate()
{
    using namespace tav::res;
    constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;
    DialogTemplate d;
    d.id = 130;
    d.caption = "Reaction Kinetics";
    d.cx = 250;
    d.cy = 96;
    const char* const labels[] = {"Frequency factor", "Activation energy", "Beta",
                                  "Heat of reaction", "Exp of x value",    "Exp of y value"};
    // The ids are listed because they are not consecutive: they jump from 4810 to 4835 for the two
    // exponents. Entry i belongs to label i, so both arrays must be changed together, along with
    // the loop bound 6.
    const int ids[] = {4807, 4808, 4809, 4810, 4835, 4836};
    for (int i = 0; i < 6; ++i) {
        // The fields fill two rows of three, the column from the remainder and the row from the
        // quotient. For i = 4, "Exp of x value", x = 6 + 1 * 80 = 86 and y = 6 + 1 * 32 = 38, with
        // its edit at y = 48. The third column ends at 166 + 76 = 242, within the width of 250.
        const int x = 6 + (i % 3) * 80;
        const int y = 6 + (i / 3) * 32;
        d.controls.push_back({65535, Ctl::Static, x, y, 76, 8, CsNone, labels[i]});
        d.controls.push_back({ids[i], Ctl::Edit, x, y + 10, 76, 12, kEdit, ""});
    }
    d.controls.push_back({998, Ctl::DefButton, 50, 74, 50, 14, CsTabStop, "&OK"});
    d.controls.push_back({999, Ctl::Button, 150, 74, 50, 14, CsTabStop, "&Cancel"});
    return d;
}

} // namespace

// Joins before returning, so a caller that asks for the handle first need not call
// JoinRateFitTexts() itself. The pointer is the same on each call and stays owned by this file.
tav::res::ResourceHandle GetRateFitResourceHandle()
{
    JoinRateFitTexts();
    return &rateFitTexts();
}

// The argument is evaluated first, so the module is completely built before the chain receives its
// address. Repeated calls pass the same pointer again, never a second module.
void JoinRateFitTexts()
{
    tav::res::joinResourceChain(&rateFitTexts());
}
} // namespace vq4
