// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Writes a PNG picture of the progress window, the splash window, each dialog of the
/// foundation and resource libraries and a diagram frame into a folder, for review of their
/// layouts.
#include "app/Startup.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WindowProgram.h"
#include "basekit/gui/DI_PainterDC.h"
#include "basekit/gui/NkProgress.h"
#include "basekit/gui/NkSplashWnd.h"
#include "basekit/gui/SimulationMsgBox.h"
#include "editkit/gui/FileNameDlg.h"
#include "engine/EngUnits.h"
#include "engine/jobpaths.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_ConnectAct.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_ShapeComps.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DI_VertexGraphics.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/gui/DI_Dialogs.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_ImageLoader.h"
#include "flowsheet/gui/DI_PaletteDlgs.h"
#include "flowsheet/gui/DI_PaletteWnd.h"
#include "flowsheet/gui/DI_View.h"
#include "flowsheet/tests/MainPalette.h"
#include "flowsheet/tests/SampleDiagram.h"
#include "forms/CMyServer.h"
#include "forms/FormDocument.h"
#include "forms/gui/CMyRunView.h"
#include "grids/StreamGrid.h"
#include "grids/gui/StreamEditorDlg.h"
#include "platform/Files.h"
#include "platform/RecordSet.h"
#include "plots/PlotCalls.h"
#include "plots/gui/ChartBuilder.h"
#include "plots/gui/ChartDialog.h"
#include "plots/gui/ChartWindow.h"
#include "recipes/RecipeDocument.h"
#include "recipes/RecipeItems.h"
#include "recipes/RecipeTables.h"
#include "recipes/gui/RcpDialogs.h"
#include "recipes/gui/RecipeWindow.h"
#include "resources/VqxRes.h"
#include "resources/gui/CMetaDlg.h"
#include "resources/gui/CapeOpenDlgs.h"
#include "resources/sharedres/SharedRes.h"
#include "resources/sharedres/gui/ResourceSheet.h"
#include "spreadsheet/DataMap.h"
#include "spreadsheet/XlsResources.h"
#include "spreadsheet/gui/DataMapSettingDlg.h"
#include "spreadsheet/gui/UserRatesDlg.h"
#include "spreadsheet/gui/WorkbookUnitDlg.h"
#include "tools/formdesigner/gui/FormDesignerWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every picture goes into this folder, and the larger helpers also keep their working data under
// it (the example job, the recipe database, the XY file). main fills it in and creates the folder
// before the first save. The code that uses it adds the "/" itself, so the helpers must not run
// while it is still empty.
QString s_folder;

/// The window's client area under a title strip that shows its caption (quoted, so that the
/// caption's own blanks are visible).
QImage withCaption(QWidget& window)
{
    // grab() renders the widget alone, without the title bar a window manager would put around it,
    // which is why the caption has to be painted separately.
    const QPixmap client = window.grab();
    // A frameless window has no caption in use either, so its strip is 0 and the picture is just
    // the client area. With an ordinary window of 1000 by 760 at a device pixel ratio of 1 the
    // image becomes 1000 by 784.
    const int strip = window.windowFlags() & Qt::FramelessWindowHint ? 0 : 24;
    QImage image(client.width(), client.height() + strip, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled first; the dark blue stays visible only
    // in the strip, as the client picture is painted over the rest.
    image.fill(QColor(0, 0, 128));
    QPainter p(&image);
    if (strip) {
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(6, 0, client.width() - 12, strip), Qt::AlignVCenter | Qt::AlignLeft,
                   "\"" + window.windowTitle() + "\"");
    }
    p.drawPixmap(0, strip, client);
    return image;
}

// Shows the window, lets the pending events run and then writes the picture. The window is left
// visible, so a caller that goes on using it must hide or close it itself. A failed write is
// reported on stderr and the run goes on.
void save(QWidget& window, const char* name)
{
    window.show();
    // Layout and first paint requests are queued by show(); without this pass the picture could be
    // taken before the layout has settled.
    QApplication::processEvents();
    const QString path = s_folder + "/" + name + ".png";
    if (!withCaption(window).save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

/// The main window with the example job open: the job is written from its description by tavjob
/// into the picture folder and opened as the program opens the job named on its command line.
void mainFrameWithJob()
{
    const QString jobs = s_folder + "/jobs";
    // A job left by an earlier run is deleted, so that tavjob starts from an empty folder.
    QDir(jobs).removeRecursively();
    QDir().mkpath(jobs);
    const std::string job = (jobs + "/LIGHTENDS").toStdString();
    // TAV_PROGRAM_DIR and TAV_SOURCE_DIR must be string literals, as they are joined with their
    // neighbours at compile time. The escaped quotes keep a path with blanks together as one shell
    // argument.
    const std::string command = "\"" TAV_PROGRAM_DIR "/tavjob\" \"" TAV_SOURCE_DIR
                                "/examples/light-ends.txt\" \"" +
                                job + "\" > /dev/null";
    // The order matters: startProgram is called only if the command returned 0, and the code after
    // this test, with shutdownProgram at its end, runs only if both succeeded.
    if (std::system(command.c_str()) != 0 || tav::app::startProgram() != 0) {
        std::fprintf(stderr, "cannot write or open the example job in %s\n", job.c_str());
        return;
    }
    {
        // The session lives in this inner block so that the main window is destroyed before
        // shutdownProgram is called.
        tav::app::MainWindowSession session = tav::app::createMainWindow();
        tav::app::CMainFrame& frame = *session.frame;
        frame.resize(1280, 760);
        frame.show();
        // The job's files lie in a folder of the same name, so with the default folder the path is
        // screenshots/jobs/LIGHTENDS/LIGHTENDS.vqx. If the job does not open, both pictures are
        // left out, but the clean-up below still runs.
        if (frame.OpenStartupJob(job + "/LIGHTENDS.vqx")) {
            QApplication::processEvents();
            save(frame, "main-frame-job");
            // The stream editor grid on the feed and the drum's streams of the example job.
            tav::StreamGrid grid({1, 3, 4, 5});
            // The editor is a child of the frame and also a local object. It goes out of scope
            // first and so takes itself off the frame's list of children, before the frame could
            // delete it.
            tav::gui::StreamEditorDlg editor(grid, &frame);
            editor.show();
            QApplication::processEvents();
            save(editor, "stream-editor-grid");
        }
        // The loop runs over a copy of the document list, so its iterators stay valid even if
        // closing a window changes the frame's own list.
        for (CLoggerDoc* document : std::vector<CLoggerDoc*>(frame.JobDocuments())) {
            document->OnCloseDocument();
            frame.CloseJobWindow(document);
        }
    }
    tav::app::shutdownProgram();
}

/// Each form document of the list, saved as "form-<name>.png"; with `bound` the form shows the
/// values of its variables, otherwise empty fields.
void saveForms(std::initializer_list<const char*> names, bool bound)
{
    // The forms are independent of one another: one that cannot be read is reported and skipped,
    // and the rest are still pictured.
    for (const char* name : names) {
        tav::FormDocument doc;
        std::string error;
        const std::string path = std::string(TAV_PROGRAM_DIR "/") + name + ".my";
        if (!tav::readFormDocument(path, doc, error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            continue;
        }
        // The view is built on doc, so doc is declared before it and outlives it.
        CMyRunView view(doc);
        if (bound)
            view.OnInitialUpdate();
        view.setWindowTitle(QString::fromStdString(doc.caption));
        // Shrinks or grows the window to the size its contents ask for; this comes after the view
        // has been filled, so that the picture fits the finished form.
        view.adjustSize();
        view.show();
        QApplication::processEvents();
        // The temporary string lives until the end of this statement, so the pointer stays valid
        // during the call. The name "FLAS" ends up as form-FLAS.png.
        save(view, (std::string("form-") + name).c_str());
    }
}

/// The forms of the unit operations, as a double-click opens them: values 0 and the unit texts
/// of the engine's default units.
void unitForms()
{
    // Fills the text items 8501 to 8538, one for each quantity. The items are set by number and
    // not through a form, so this has to happen before saveForms builds the views.
    for (int q = 1; q <= 38; ++q)
        tav::setFormText(8500 + q, Get_Eng_Str(q));
    saveForms({"FLAS", "MIXE", "DIVI", "VALV", "HTXR", "HTX1", "PUMP", "COMP", "SHOR", "CVAL",
               "NODE", "CONT", "PIDC", "TOWR", "EXCL"},
              false);
}

/// The forms of dynamic runs: the schedule with two segments (10 min in steps of 3; 10 min in
/// steps of 1 ending when stream 2 carries more than 170 lbmol/h), the recording set-up and
/// times, a unit's history chart, and the forms of the units made for dynamic runs.
void dynamicForms()
{
    // Gives the item number of a form variable: reals start from 6000 and integers from 7000, so
    // item(4, true) is 6004 and item(1, false) is 7001. The flag must agree with the setter used,
    // setFormDouble or setFormLong.
    const auto item = [](int k, bool real) { return (real ? 6000 : 7000) + k; };
    tav::setFormLong(item(1, false), 2); // segments
    // The settings of one segment lie 20 items apart. Segment 1 has its length in 6004 and its
    // step in 6024, segment 2 in 6005 and 6025; the stop condition of segment 2 goes on in the
    // same stride with 7045, 7065, 7085, 7105 and 6125.
    tav::setFormDouble(item(4, true), 10.0);
    tav::setFormDouble(item(5, true), 10.0);
    tav::setFormDouble(item(24, true), 3.0);
    tav::setFormDouble(item(25, true), 1.0);
    tav::setFormLong(item(45, false), 1);  // segment 2 stops on a stream property
    tav::setFormLong(item(65, false), 1);  // above
    tav::setFormLong(item(85, false), 2);  // stream 2
    tav::setFormLong(item(105, false), 5); // mole flow
    tav::setFormDouble(item(125, true), 170.0);
    // These forms are bound, so the values set above appear in them; they must therefore be set
    // before this call.
    saveForms({"DYNASCH", "RECORD_U", "RECORD_P", "EQPHIST"}, true);
    saveForms({"RAMP", "DLAY", "TSWT", "SREC", "SREF"}, false);
}

/// A chart window in an MDI main window with an XY data file plotted, its chart-options dialog, and
/// the modal chart dialog (template 152) with a bar chart of two curves.
void charts()
{
    CMDIFrameWnd frame;
    frame.resize(1000, 760);
    // The application keeps a pointer to this local frame, so it has to be reset to null before
    // the function returns.
    AfxGetApp()->SetMainWnd(&frame);
    frame.show();
    tav::plots::gui::installChartWindows();
    const QString file = s_folder + "/vapour-pressure.xy";
    QFile xy(file);
    if (xy.open(QIODevice::WriteOnly | QIODevice::Text)) {
        // The text gives the title, the two axis labels and the number of curves, then for each
        // curve a header line that starts with its number of points and ends with its legend,
        // followed by that many x and y pairs. "Measured" has 3 points and "Fitted" has 2; a
        // changed point list needs its count changed too.
        xy.write("Vapour pressure\nTemperature\nPressure, bar\n2\n3 0 Measured\n20 0.023\n"
                 "40, 0.074\n60 0.199\n2 2 Fitted\n20 0.021\n60 0.201\n");
        // Closing flushes the buffered text to disk, which must happen before PlotXYFile opens the
        // same file by name.
        xy.close();
        PlotXYFile(file.toLocal8Bit().constData());
        if (QMdiSubWindow* child = frame.MDIGetActive())
            child->showMaximized();
        QApplication::processEvents();
        save(frame, "chart-window");
        // The chart-options dialog over the chart, as its command opens it.
        const std::vector<CChartAppDoc*> charts = tav::plots::gui::openCharts();
        if (!charts.empty()) {
            // The timer has to be queued before the command is sent, because the command does not
            // return while its modal dialog is open. The dialog's own event loop then fires the
            // timer, which takes the picture and closes the dialog.
            QTimer::singleShot(0, [] {
                if (QWidget* dialog = QApplication::activeModalWidget()) {
                    QApplication::processEvents();
                    save(*dialog, "chart-options");
                    // Ends the modal loop; without it OnCommand would wait for a user and the
                    // program would hang.
                    static_cast<QDialog*>(dialog)->reject();
                }
            });
            charts.back()->OnCommand(ID_GRAPH_OPTIONS);
        }
    }
    // The data file is only input for the plot, so it is removed from among the pictures.
    QFile::remove(file);

    auto plot = std::make_unique<PLOT_WK>();
    // Everything not set below stays zero, such as the point counts and legends of further curves.
    std::memset(plot.get(), 0, sizeof(PLOT_WK));
    std::strcpy(plot->title, "Tray loads");
    std::strcpy(plot->x_label, "Tray");
    std::strcpy(plot->y_label, "Load, kg/h");
    plot->n_curves = 2;
    plot->n_points[0] = plot->n_points[1] = 3;
    std::strcpy(plot->legend[0], "Vapour");
    std::strcpy(plot->legend[1], "Liquid");
    // The points are x and y pairs, one curve after the other: the first six numbers are Vapour
    // (1, 120), (2, 135), (3, 150), the last six are Liquid (1, 80), (2, 95), (3, 70). The length
    // must match n_curves and n_points: 2 curves of 3 points with 2 numbers each make 12.
    const float values[] = {1, 120, 2, 135, 3, 150, 1, 80, 2, 95, 3, 70};
    // Queued ahead of plot_chart for the same reason as the options dialog above: the call blocks
    // until this callback accepts the dialog.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            // The chart lays out its axes and bars on a posted request: settled first, or the
            // picture shows them squeezed into the chart's first size.
            dialog->show();
            QApplication::processEvents();
            for (auto* view : dialog->findChildren<tav::plots::gui::ChartView*>())
                view->settleLayout();
            save(*dialog, "chart-dialog-152");
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    plot_chart(2, plot.get(), values);
    // The chart windows are closed and the events this raises are handled while the frame is still
    // alive and still the application's main window.
    frame.GetMDIArea()->closeAllSubWindows();
    QApplication::processEvents();
    AfxGetApp()->SetMainWnd(nullptr);
    // The chart hooks are taken out again, so that nothing installed for this function stays in
    // place after its frame is gone.
    tav::plots::setChartWindowOpener(nullptr);
    tav::plots::setChartDialogRunner(nullptr);
}

/// Prints how the program is called.
void usage(std::FILE* to)
{
    // The caller picks the stream: stdout when help was asked for, stderr when the arguments were
    // wrong.
    std::fprintf(
        to, "Usage: tav_screenshots [FOLDER]\n"
            "Writes a PNG picture of the progress window, the splash window and each\n"
            "dialog of the foundation and resource libraries, and of the main window with\n"
            "the example job open, a chart window and the chart dialog, into FOLDER (default:\n"
            "screenshots), for review of their layouts. Without a display it draws\n"
            "offscreen.\n"
            "  -h, --help  show this text and exit\n");
}

} // namespace

/// A dialog as it opens: pictured from inside its modal loop, then cancelled.
void saveModal(QDialog& dialog, const char* name)
{
    // exec() does not return until the dialog is closed, so the picture must be scheduled
    // beforehand. The dialog is also the timer's context object, so the callback is dropped should
    // the dialog be destroyed before it runs.
    QTimer::singleShot(0, &dialog, [&dialog, name] {
        save(dialog, name);
        dialog.reject();
    });
    (void)dialog.exec();
}

/// The recipe window on a small recipe of a private recipe database (under the picture folder),
/// and each dialog of its commands.
void recipeWindows()
{
    const std::string home = (s_folder + "/recipe-home").toStdString();
    // The rows inserted below have fixed keys, so the database is made anew for each run rather
    // than added to.
    QDir(QString::fromStdString(home)).removeRecursively();
    QDir().mkpath(QString::fromStdString(home));
    tav::setHomeRoot(home);
    if (!tav::recipes::addRecipeDataSources(home + "/recipes.db")) {
        std::fprintf(stderr, "cannot make the recipe database in %s\n", home.c_str());
        return;
    }
    {
        // The connection is confined to this block, so it is gone before the recipe window opens
        // the recipe.
        tav::odbc::Database db;
        db.open(tav::recipes::connectString(tav::recipes::RecipeDataSource));
        // Each row holds the parent, the element, its type, its function and its step number under
        // the parent. Together they form the chain MR, PROC, UP, OP, with the two phases PH1 and
        // PH2 as steps 1 and 2 of OP.
        const char* rows[][5] = {
            {"", "MR", "1", "", ""},
            {"MR", "PROC", "2", "EquipmentID = '1001'", "1"},
            {"PROC", "UP", "3", "EquipmentID = '1002'", "1"},
            {"UP", "OP", "4", "EquipmentID = '1002'", "1"},
            {"OP", "PH1", "5", "EquipmentID = '1002' AND EPI_ID = 'Charge'", "1"},
            {"OP", "PH2", "5", "EquipmentID = '1002' AND EPI_ID = 'React'", "2"}};
        // Each row becomes an element and, if it has a parent, a step that links the two. The row
        // for PH2 adds element PH2 of type 5 and then step 2 of OP that points to it. All versions
        // are '1', which the links rely on.
        for (const auto& r : rows) {
            db.execute("INSERT INTO QRT_MRecipeElement (RE_ID, REVersion, RE_Type, RE_Function) "
                       "VALUES (?, '1', ?, ?)",
                       {r[1], r[2], r[3]});
            // The parent of MR is an empty string, so its first character is the terminating null
            // and no step is written: MR is the root of the recipe.
            if (*r[0])
                db.execute("INSERT INTO QRT_MRecipeStep (ParentRE, ParentVersion, StepID, RE_ID, "
                           "REVersion) VALUES (?, '1', ?, ?, '1')",
                           {r[0], r[4], r[1]});
        }
    }
    InstallRecipeWindow();
    OpenRcpDocument(1);
    if (RecipeWindow* w = RcpOpenWindow())
        save(*w, "recipe-window-128");
    // A node built by hand with the same values as the PH1 row. The dialogs below take it, or a
    // changed copy of it, without having to find it in the tree.
    CRcpTreeNode phase;
    phase.RE_ID = "PH1";
    phase.REVersion = "1";
    phase.StepID = "1";
    phase.RE_Function = "EquipmentID = '1002' AND EPI_ID = 'Charge'";
    phase.RE_Type = 5;
    {
        CRcpInsertItemDlg dialog;
        // The copy keeps the version and step of the phase; the three fields that differ are
        // replaced so that it describes the operation OP.
        CRcpTreeNode op = phase;
        op.RE_ID = "OP";
        op.RE_Type = 4;
        op.RE_Function = "EquipmentID = '1002'";
        dialog.InitFromNode(&op);
        saveModal(dialog, "recipe-insert-item-135");
    }
    {
        CRcpScheduleDlg dialog;
        dialog.BindNode(phase);
        dialog.ReadParameters();
        saveModal(dialog, "recipe-schedule-141");
    }
    {
        CRcpSelectScheduleDlg dialog;
        // With MR as the root, the three GetChild calls step down through PROC and UP to OP, the
        // element that holds the phases. Without an open tree view the dialog is pictured with no
        // source set.
        if (CRcpTreeView* view = RcpOpenTreeView())
            dialog.SetSource(view->Tree.GetRoot().GetChild().GetChild().GetChild());
        saveModal(dialog, "recipe-select-schedule-150");
    }
    const struct
    {
        const char* kind;
        const char* picture;
    } kinds[] = {
        {"Transfer In", "recipe-transfer-in-142"}, {"Transfer Out", "recipe-transfer-out-145"},
        {"Charge", "recipe-charge-146"},           {"React", "recipe-react-147"},
        {"Distill", "recipe-distill-148"},         {"Heat", "recipe-heat-cool-149"}};
    // The same node is used for each kind; only EPI_ID in its function text changes, and the
    // editor is created from that node. A kind for which Create does not return 1 gets no picture.
    for (const auto& k : kinds) {
        phase.RE_Function = std::string("EquipmentID = '1002' AND EPI_ID = '") + k.kind + "'";
        CRcpInstructionEditor editor;
        if (editor.Create(&phase, nullptr) == 1) {
            editor.ReadParameters();
            saveModal(*editor.Dialog(), k.picture);
        }
    }
    // The document is closed while the private home is still set; only then is the home root put
    // back to empty.
    CloseRcpDocument();
    tav::setHomeRoot("");
}

int main(int argc, char** argv)
{
    // Help is answered before any Qt object exists, so it works without a display.
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        usage(stdout);
        return 0;
    }
    // At most one argument is taken, and one that starts with a dash is treated as an unknown
    // option, not as a folder name. Both cases end with status 2.
    if (argc > 2 || (argc > 1 && argv[1][0] == '-')) {
        usage(stderr);
        return 2;
    }
    // QApplication chooses its platform plug-in when it is constructed, so the variable must be
    // set before that. It is set only when neither an X11 nor a Wayland display is named.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    s_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    // Creates missing parent folders too and does nothing if the folder is there already. Saving
    // an image does not create folders, so this must come first.
    QDir().mkpath(s_folder);
    (void)GetVQ5ResourceHandle();
    (void)GetTVRNResourceHandle();

    {
        // Each picture has a block of its own, so that its window is destroyed before the next one
        // is made and no state is carried over through local objects.
        NkProgress progress(43162u, 10);
        for (int i = 0; i < 6; ++i)
            progress.UpdateProgress(0);
        save(progress, "progress-223");
    }
    {
        NkSplashWnd splash(115, false);
        save(splash, "splash-115");
    }
    {
        SimulationMsgBox box("Column 12 did not converge in 50 iterations.\nGo on with the run?");
        box.Create();
        save(box, "simulation-msgbox-323");
    }
    {
        // The scope is declared before the dialog, so it is in force when the dialog is built and
        // ends only after the dialog is destroyed.
        tav::res::ResourceScope shared(GetTVRNResourceHandle());
        FileNameDlg dialog(43319, 43320, FileNameDlg::FileName);
        // Here as in the other dialogs below, the members are filled in before Create is called,
        // and the picture is taken after it.
        dialog.m_text = "Plant1";
        dialog.Create();
        save(dialog, "filename-275");
    }
    {
        selCOThmPPDlg dialog;
        dialog.m_packages = {"TAVRINO_CO_Thermo", "Peng-Robinson package", "Activity package"};
        dialog.Create();
        save(dialog, "select-package-156");
    }
    {
        coPackageDlg dialog;
        dialog.m_name = "TAVRINO_CO_Thermo";
        dialog.m_version = "1.0.0";
        dialog.m_description = "Thermodynamics and physical property package";
        dialog.m_coVersion = "CO Thermo 1.0";
        dialog.m_vendorURL = "https://www.tavrino.org/";
        dialog.m_helpURL = "https://www.tavrino.org/manual/";
        dialog.m_about = "TAVRINO_CO_Thermo 1.0.0";
        // The six compound lists run in parallel: entry 2 of each belongs to ETHANE, with 74-84-0,
        // C2H6, 3, 184.55 and 30.069. A compound added to one list has to be added to the others
        // at the same position. The boiling points are in kelvin.
        dialog.m_compNames = {"WATER", "METHANE", "ETHANE"};
        dialog.m_casNumbers = {"7732-18-5", "74-82-8", "74-84-0"};
        dialog.m_formulae = {"H2O", "CH4", "C2H6"};
        dialog.m_compIds = {"62", "2", "3"};
        dialog.m_boilingPoints = {"373.15", "111.66", "184.55"};
        dialog.m_molWeights = {"18.015", "16.043", "30.069"};
        dialog.m_properties = {"enthalpy", "entropy", "fugacityCoefficient", "viscosity"};
        dialog.m_phases = {"Vapor", "Liquid"};
        dialog.Create();
        save(dialog, "capeopen-package-158");
    }
    {
        CMetaDlg dialog;
        dialog.m_jobPath = "/home/user/jobs/plant.vqx";
        // The list gives only places 0 to 6, while the next two lines write places 26 and 27
        // directly, so m_streams must have room for at least 28 entries.
        dialog.m_streams = {1, 10, 11, 0, 0, 2, 3};
        dialog.m_streams[26] = 101;
        dialog.m_streams[27] = 110;
        dialog.m_runGroup = 1;
        dialog.m_group = "Legacy Calculation Sequence";
        dialog.Create();
        save(dialog, "meta-unitop-327");
    }
    {
        RStepsDlg dialog;
        dialog.m_steps = 20;
        dialog.Create();
        save(dialog, "run-steps-140");
    }
    {
        SnapShotMsgDlg dialog;
        dialog.Create();
        save(dialog, "snapshot-148");
    }
    {
        // The data-map settings of a job with two data maps.
        const std::string job = tav::tempDirectory() + "/tav-screenshot-job";
        std::filesystem::create_directories(job);
        // The list file takes its name from the job: talk_infile is then given the same path
        // without the extension, which makes PLANT the current job before the dialog is created.
        WriteTextDataMapList(job + "/PLANT.xdm", {{"FEED.DMF", 2, 0}, {"PRODUCTS.DMF", 0, 1}});
        talk_infile((job + "/PLANT").c_str());
        tav::res::ResourceScope scope(tav::xls::xlsResources());
        CDataMapSettingDlg dialog;
        dialog.Create();
        save(dialog, "data-maps-144");
        // The job paths are reset before the folder is deleted, so that later pictures do not work
        // with a job that no longer exists.
        tav::resetJobPaths();
        std::filesystem::remove_all(job);
    }
    {
        // A workbook unit's settings sheet, each page, and a reactor's rate-expression sheet.
        tav::res::ResourceScope scope(tav::xls::xlsResources());
        // The pages added to this sheet are local objects declared after it, so they are destroyed
        // before the sheet is.
        tav::res::ResourceSheet sheet("Unit: 7 <HEATER> - Excel WorkBook Unit");
        CExcelFilePaths paths;
        paths.m_workbook = "PLANT7.ods";
        paths.m_form = "PLANT7";
        paths.m_notes = "Heats the feed to the temperature of cell B2.";
        CDataMapSetting maps;
        maps.m_names[1] = "FEED.DMF";
        maps.m_before[1] = 1;
        CExcelMacros macros;
        macros.m_names = {"OnEntry", "ExcelUop", "OnExit"};
        CEUopCodeDlg code;
        code.m_code = "Sub ExcelUop(e)\r\n    ' begin user calculations\r\nEnd Sub\r\n";
        // The list type is spelled out because the four addresses have different types, and a
        // plain braced list could not settle on a common one. The order here fixes the page
        // numbers.
        for (tav::res::ResourceDialog* page :
             std::initializer_list<tav::res::ResourceDialog*> {&paths, &maps, &macros, &code})
            sheet.AddPage(page);
        // One name for each page, in the order the pages were added: paths, maps, macros, code.
        // The loop below runs to the sheet's page count, so a fifth page needs a fifth name here.
        const char* names[] = {"workbook-unit-129", "workbook-unit-142", "workbook-unit-131",
                               "workbook-unit-141"};
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            sheet.SetActivePage(i);
            save(sheet, names[i]);
        }
        sheet.hide();
        CUserRxnRatesSheet rates(3, "KREACTOR", 2,
                                 tav::xls::BuildRxnVariableList("lbmol/ft3", "ft3", 0));
        rates.m_paths.m_workbook = "PLANTUR.ods";
        rates.m_paths.m_form = "PLANTUR.bas";
        rates.AddPage(&rates.m_paths);
        for (auto& page : rates.m_pages)
            rates.AddPage(page.get(), "Rxn " + std::to_string(page->m_index + 1));
        // Page 0 is the file paths page added first, so page 1 is the first reaction page.
        rates.SetActivePage(1);
        save(rates, "user-rates-130");
        rates.hide();
    }
    {
        // Installed once, ahead of the first diagram document; the diagram and palette pictures
        // that follow do not install them again.
        tav::installQtDisplayMetrics();
        tav::installQtImageLoader();
        DI_Document document;
        document.SetTitle("Sample diagram");
        document.OnNewDocument();
        tav::test::fillSampleDiagram(document);
        // The view is handed to the frame and not deleted here. The frame is declared after the
        // document and so is destroyed before it, which keeps the document alive for as long as
        // the window that shows it.
        auto* view = new DI_View(&document);
        DI_Frame frame(view);
        frame.resize(1280, 460);
        view->OnInitialUpdate();
        save(frame, "flowsheet-diagram");
    }
    {
        // The main palette as the program reads it, a sub-palette, and a tile's tooltip after
        // the mouse has rested on the flash drum.
        DI_Document document;
        document.OnNewDocument();
        std::string path = ZK_MainPaletteFile(1);
        auto* main = new ZK_Palette(ZK_MainPaletteNumber, 0, 0, nullptr);
        // A palette file that cannot be read, whether reported by false or by an exception, only
        // causes a message; the window is then still made and pictured with whatever the palette
        // holds.
        try {
            if (!main->Load(path))
                std::fprintf(stderr, "cannot read %s\n", path.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        DI_PaletteWnd window(main);
        save(window, "palette-main");

        auto* sub = new ZK_Palette(20001, 0, 0, nullptr);
        tav::test::fillSeparatorPalette(*sub, TAV_SYMBOL_DIR);
        DI_PaletteWnd subWindow(sub);
        save(subWindow, "palette-sub");

        CRect tile;
        main->GetTileRect(&tile, 1);
        // The centre of the tile. Dividing by 2.0 keeps half pixels: edges at 10 and 35 give 22.5.
        const QPointF at((tile.left + tile.right) / 2.0, (tile.top + tile.bottom) / 2.0);
        QMouseEvent move(QEvent::MouseMove, at, window.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // The short delay must be in place before the mouse move that starts the wait for the tip.
        main->SetTipDelay(10);
        // sendEvent delivers the event at once and does not take ownership, so an event on the
        // stack is right here; postEvent would need one made with new.
        QApplication::sendEvent(&window, &move);
        // The tip appears only after time has passed with events being handled. A single
        // processEvents would return at once, so a loop of its own runs for 100 ms.
        QEventLoop rest;
        QTimer::singleShot(100, &rest, &QEventLoop::quit);
        rest.exec();
        if (DI_TipWnd* tip = window.tipWindow(); tip && tip->isVisible()) {
            // The palette with the tip where it shows, relative to the palette.
            const QPixmap palette = window.grab();
            const QPixmap text = tip->grab();
            // Both positions are screen coordinates, so their difference is the place of the tip
            // relative to the palette.
            const QPoint offset = tip->pos() - window.pos();
            // The canvas must hold both pictures with a margin of 4. A palette of 80 by 200 with a
            // tip of 120 by 20 at offset (60, 50) needs max(80, 180) + 4 = 184 by max(200, 70) + 4
            // = 204.
            QImage image(std::max(palette.width(), offset.x() + text.width()) + 4,
                         std::max(palette.height(), offset.y() + text.height()) + 4,
                         QImage::Format_RGB32);
            image.fill(QColor(255, 255, 255));
            QPainter p(&image);
            p.drawPixmap(0, 0, palette);
            p.drawPixmap(offset, text);
            p.end();
            const QString file = s_folder + "/palette-tip.png";
            if (image.save(file))
                std::printf("%s\n", qPrintable(file));
        } else {
            std::fprintf(stderr, "the palette's tooltip did not show\n");
        }
    }
    {
        // The palette window of a symbol document: the standard tool tiles, two columns.
        DI_SymbolDocument document;
        document.OnNewDocument();
        QWidget frame;
        frame.resize(300, 300);
        // The palette window has both a parent and a unique_ptr. Being declared after the frame it
        // is deleted first and leaves the parent's list of children, so it is not deleted twice.
        std::unique_ptr<DI_PaletteWnd> window(DI_CreatePaletteWindow(document, &frame));
        if (window)
            save(*window, "palette-symbol-document");
        else
            std::fprintf(stderr, "the symbol document made no palette\n");
    }
    {
        DI_PaletteSettingsDlg dialog;
        dialog.m_mainColumns = 2;
        dialog.m_tileSize = 1;
        dialog.m_mainPosition = 0;
        dialog.m_subColumns = 3;
        dialog.m_subPosition = 0;
        dialog.Create();
        save(dialog, "palette-settings-132");
    }
    {
        DI_PageSizeDlg dialog;
        dialog.m_minimum = 2;
        dialog.m_factor = 3;
        dialog.Create();
        save(dialog, "page-size-177");
    }
    {
        // The drawing tools in use: a rectangle and an ellipse drawn with the mouse, and a
        // polygon being drawn click by click (its band dotted, its fixed corners with handles).
        DI_Document document;
        document.SetTitle("Drawing tools");
        document.OnNewDocument();
        auto* view = new DI_View(&document);
        DI_Frame frame(view);
        frame.resize(760, 360);
        frame.show();
        view->OnInitialUpdate();
        // With the grid hidden and snapping off, the shapes land on exactly the coordinates given
        // below.
        view->SetGridVisible(false);
        view->SetSnapToGrid(false);
        QApplication::processEvents();
        int time = 1000;
        // Feeds the view with made-up mouse events: type 0 presses, 2 moves and 1 releases the
        // button. Time is counted here and not read from a clock, so each run sends the same
        // stamps; the first event has 1050 and each further one at least 50 more.
        auto mouse = [&](int type, int x, int y) {
            s_event e;
            e.type = type;
            e.x = x;
            e.y = y;
            e.time = time += 50;
            view->MouseEvent(e);
        };
        // Draws one shape as a user would: puts the prototype into the component tool, makes that
        // tool current, then presses, drags and releases.
        auto dragDraw = [&](DI_Component* prototype, int x0, int y0, int x1, int y1) {
            // The tool's previous prototype is deleted here because the next line overwrites the
            // pointer to it. Deleting a null pointer does nothing, so a tool without a component
            // needs no test.
            delete view->GetCompTool()->GetComponent();
            view->GetCompTool()->SetComponent(prototype);
            view->HandlePalEvent(view->GetCompTool());
            mouse(0, x0, y0);
            // Forty small moves instead of one jump, in integer arithmetic that multiplies before
            // it divides. For the rectangle from (40, 50) to (230, 170) the first move goes to
            // (44, 53), and i = 40 gives exactly (230, 170).
            for (int i = 1; i <= 40; ++i)
                mouse(2, x0 + (x1 - x0) * i / 40, y0 + (y1 - y0) * i / 40);
            time += 1000;
            mouse(1, x1, y1);
        };
        DI_Graphic* standard = DI_Document::GetStdGraphic();
        dragDraw(new DI_RectComp(new DI_RectGraphic(0, 0, 10, 10, standard)), 40, 50, 230, 170);
        dragDraw(new DI_EllipseComp(new DI_EllipseGraphic(0, 0, 5, 5, standard)), 380, 110, 470,
                 170);
        const CPoint seed[3] = {{0, 0}, {5, 0}, {0, 5}};
        delete view->GetCompTool()->GetComponent();
        view->GetCompTool()->SetComponent(
            new DI_PolygonComp(new DI_PolygonGraphic(seed, 3, standard)));
        view->HandlePalEvent(view->GetCompTool());
        // The extra 1000 before each press of the polygon keeps the clicks well apart in time, so
        // that each counts as a click of its own.
        time += 1000;
        mouse(0, 540, 60);
        mouse(1, 540, 60);
        mouse(2, 690, 80);
        time += 1000;
        mouse(0, 690, 80);
        mouse(1, 690, 80);
        mouse(2, 720, 220);
        time += 1000;
        mouse(0, 720, 220);
        mouse(1, 720, 220);
        // A move without a click leaves the polygon unfinished, its band running from the third
        // corner to (600, 300). The picture must be taken in this state.
        mouse(2, 600, 300);
        save(frame, "flowsheet-drawing");
        // Drops the unfinished polygon and the active tool before the frame and the document are
        // destroyed.
        view->BackToReady(true);
    }
    {
        // The flowsheet window of a small job drawing in each of its modes: Simulation,
        // Flowsheet (with the main palette) and Main PFD (with the PFD palette).
        CLoggerDoc document;
        document.OnNewDocument();
        document.SetPathName(QDir::tempPath().toStdString() + "/tav_screenshots_plant.vqx");
        document.SetTitle("PLANT");
        auto* view = new DI_View(&document);
        DI_Frame frame(view);
        frame.resize(1180, 420);
        frame.show();
        view->OnInitialUpdate();
        view->SetGridVisible(false);
        QApplication::processEvents();
        const std::string folder = TAV_SYMBOL_DIR;
        const long mixerId = document.AddVQ5Symbol(CRect(180, 120, 240, 180), folder + "/MIXER.SYM",
                                                   "mixer", 0, 0, 0, "MIX", 1);
        const long drumId = document.AddVQ5Symbol(CRect(420, 100, 480, 200), folder + "/FLASH.SYM",
                                                  "flash", 0, 0, 0, "DRUM", 2);
        // AddVQ5Symbol returns only an id, so the object is looked up in the catalogue shared by
        // all documents. An id that is not found, or that is no symbol, gives a null pointer,
        // which is tested before the streams are drawn.
        auto* mixer = dynamic_cast<DI_SymbolComp*>(
            DI_Document::GetGlobalCatalog()->FindComponent(std::int32_t(mixerId)));
        auto* drum = dynamic_cast<DI_SymbolComp*>(
            DI_Document::GetGlobalCatalog()->FindComponent(std::int32_t(drumId)));
        // Looks a pin up by its exact name among the symbol's pins and returns null if there is
        // none.
        auto pinOf = [](DI_SymbolComp* symbol, const char* name) -> DI_Connector* {
            for (DI_Component* c : symbol->GetPins())
                if (auto* p = dynamic_cast<DI_Connector*>(c); p && p->GetName() == name)
                    return p;
            return nullptr;
        };
        // Rounds a pin's centre to whole coordinates: adding 0.5 before the cut turns 119.6 into
        // 120. This holds for coordinates that are not negative, and the pin must not be null.
        auto at = [](DI_Connector* pin) {
            float x = 0, y = 0;
            pin->GetCenter(x, y);
            return CPoint(int(x + 0.5f), int(y + 0.5f));
        };
        // All pins the two first streams need are tested here, because at() uses its pin without a
        // check. If one is missing, the window is pictured without streams.
        if (mixer && drum && pinOf(mixer, "IN1") && pinOf(mixer, "OUT") && pinOf(drum, "IN")) {
            // The feed has no source unit, so its line starts 80 units to the left of the mixer's
            // inlet and ends on the pin. The product streams below mirror this, running 80 units
            // to the right of the drum.
            const CPoint feed[2] = {{at(pinOf(mixer, "IN1")).x - 80, at(pinOf(mixer, "IN1")).y},
                                    at(pinOf(mixer, "IN1"))};
            document.AddVQ5Stream(nullptr, nullptr, mixer, pinOf(mixer, "IN1"), feed, 2, "FEED", 1);
            const CPoint middle[2] = {at(pinOf(mixer, "OUT")), at(pinOf(drum, "IN"))};
            document.AddVQ5Stream(mixer, pinOf(mixer, "OUT"), drum, pinOf(drum, "IN"), middle, 2,
                                  "", 2);
            // The first letter selects the label and number: VAP becomes VAPOUR with number 3, LIQ
            // becomes LIQUID with number 4. A drum symbol without one of these pins simply lacks
            // that stream.
            for (const char* name : {"VAP", "LIQ"})
                if (DI_Connector* pin = pinOf(drum, name)) {
                    const CPoint end[2] = {at(pin), {at(pin).x + 80, at(pin).y}};
                    document.AddVQ5Stream(drum, pin, nullptr, nullptr, end, 2,
                                          name[0] == 'V' ? "VAPOUR" : "LIQUID",
                                          name[0] == 'V' ? 3 : 4);
                }
        }
        document.SetSimulationMode(1);
        tav::FlowsheetModes* modes = view->GetFlowsheetModes();
        // The window with the palettes that float over it, where they stand.
        auto shoot = [&](const char* name) {
            frame.show();
            QApplication::processEvents();
            QImage image = withCaption(frame);
            QPainter p(&image);
            // The height of the caption strip, found as the difference between picture and window:
            // 444 - 420 = 24.
            const int strip = image.height() - frame.height();
            for (DI_PaletteWnd* palette : frame.findChildren<DI_PaletteWnd*>())
                if (palette->isVisible())
                    p.drawPixmap(palette->mapToGlobal(QPoint(0, 0)) -
                                     frame.mapToGlobal(QPoint(0, -strip)),
                                 palette->grab());
            p.end();
            const QString file = s_folder + "/" + name + ".png";
            if (image.save(file))
                std::printf("%s\n", qPrintable(file));
        };
        modes->OnCommand(tav::ModeSimulationCommand);
        shoot("flowsheet-mode-simulation");
        modes->OnCommand(tav::ModeFlowsheetCommand);
        shoot("flowsheet-mode-flowsheet");
        modes->OnCommand(tav::ModeMainPfdCommand);
        shoot("flowsheet-mode-pfd");
        // Removes a job file that may have been written under the temporary path name; if there is
        // none, the call just returns false.
        QFile::remove(QString::fromStdString(document.GetPathName()));
    }
    {
        // The symbol dialog over the program's unit symbols, the pump chosen.
        DI_Document document;
        document.OnNewDocument();
        // The map owns the symbols and the table owns the name entries. Both are declared before
        // the dialog, which works with plain pointers to them, so they outlive it.
        std::map<std::string, std::unique_ptr<DI_SymbolComp>> symbols;
        std::vector<std::unique_ptr<TileToSubPaletteMap>> table;
        const QDir folder(QStringLiteral(TAV_SYMBOL_DIR));
        for (const QString& file :
             folder.entryList({QStringLiteral("*.SYM")}, QDir::Files, QDir::Name)) {
            auto symbol = std::make_unique<DI_SymbolComp>();
            if (!symbol->ReadSymbolFile(folder.filePath(file).toStdString()))
                continue;
            const std::string name = QFileInfo(file).completeBaseName().toStdString();
            auto entry = std::make_unique<TileToSubPaletteMap>();
            // Both fields get their own copy of the same name, with one character more for the
            // terminating null: "PUMP" takes 5.
            for (int i = 0; i < 2; ++i) {
                entry->fields[i] = std::make_unique<char[]>(name.size() + 1);
                std::strcpy(entry->fields[i].get(), name.c_str());
            }
            table.push_back(std::move(entry));
            symbols[name] = std::move(symbol);
        }
        // The plain pointers stay valid because each entry has its own allocation, whatever the
        // table does with its unique_ptrs.
        std::vector<const TileToSubPaletteMap*> entries;
        for (const auto& entry : table)
            entries.push_back(entry.get());
        // The dialog asks this function for the symbol of a name. An unknown name gives null, and
        // a symbol that is found stays owned by the map. It uses symbols by reference, so the map
        // must not go away before the dialog.
        CSymbolDlg dialog(61318, entries, [&](const std::string& name, bool& disabled) {
            disabled = false;
            const auto it = symbols.find(name);
            return it == symbols.end() ? nullptr : it->second.get();
        });
        // The entries are in file name order and unreadable files are left out, so a symbol file
        // added or removed ahead of the pump means that this index has to change too.
        dialog.m_index = 7;
        dialog.Create();
        save(dialog, "symbol-272");
    }
    {
        // Every unit symbol file of the program's data, named and with its pins shown (inlets
        // blue, outlets red), and a stream with its label from the mixer to its neighbour, the
        // pressure node.
        DI_Document document;
        document.SetTitle("Unit symbols");
        document.OnNewDocument();
        auto* root = dynamic_cast<DI_Composite*>(document.GetComponent());
        const QDir folder(QStringLiteral(TAV_SYMBOL_DIR));
        // The left edge for the next symbol: 30, 140, 250 and so on. It advances only after a
        // symbol has been placed, so skipped files leave no gap in the row.
        int x = 30;
        std::map<std::string, DI_SymbolComp*> placed;
        for (const QString& file :
             folder.entryList({QStringLiteral("*.SYM")}, QDir::Files, QDir::Name)) {
            if (file.contains(QStringLiteral("_id"), Qt::CaseInsensitive))
                continue; // the ID boxes of streams and units are no unit symbols
            // Until Append the symbol belongs to this loop, so it is deleted if its file cannot be
            // read; afterwards it is part of the document's tree and must not be deleted here.
            auto* symbol = new DI_SymbolComp();
            if (!symbol->ReadSymbolFile(folder.filePath(file).toStdString())) {
                delete symbol;
                continue;
            }
            symbol->GetGraphic()->Translate(static_cast<float>(x), 60.0f);
            root->Append(symbol);
            const std::string name = QFileInfo(file).completeBaseName().toStdString();
            symbol->SetIDText(name.c_str(), 0, -24);
            symbol->HighlightPins(1);
            placed[name] = symbol;
            x += 110;
        }
        // The test uses count because looking a missing name up with [] would insert a null
        // symbol. The picture is made only if both units are there.
        if (placed.count("MIXER") && placed.count("NODE")) {
            auto* view = new DI_View(&document);
            DI_Frame frame(view);
            document.SetArrowAtTarget(1);
            auto* connect =
                new DI_ConnectLinkAct(view, placed["MIXER"], placed["NODE"], "OUT", "IN2");
            document.ActionHandler(connect);
            // The link exists only after the action has been handled, so the label is a second
            // action that follows the first. If no link was made, the symbols are pictured without
            // a stream.
            if (DI_LinkComp* link = connect->GetLink())
                document.ActionHandler(new ZK_SetLinkTextAct(
                    view,
                    new ZK_LinkTextComp(new DI_TextGraphic("S1", DI_Document::GetStdGraphic())),
                    link));
            // x already stands one step beyond the last symbol, so the frame is as wide as the
            // row: three symbols leave x at 360 and give a width of 400.
            frame.resize(x + 40, 300);
            view->OnInitialUpdate();
            save(frame, "unit-symbols");
        }
    }
    {
        // The screen builder with a unit's form open, its first field selected.
        tav::formdesigner::FormDesignerWindow designer;
        designer.resize(1000, 560);
        designer.show();
        // The active view is used only if the form was opened; otherwise this picture is left out.
        if (designer.OpenDocumentFile(TAV_PROGRAM_DIR "/BAGH.my")) {
            designer.activeView()->parentWidget()->showMaximized();
            designer.activeView()->select(0);
            QApplication::processEvents();
            save(designer, "form-designer");
        }
    }
    // The whole program is started and shut down inside this call, ahead of the forms, charts and
    // recipes that set up their own state.
    mainFrameWithJob();
    unitForms();
    dynamicForms();
    // The shell-and-tube exchanger's input screens and the selection of its input reprint, the
    // double pipe's screens and its hairpin catalogue.
    saveForms({"yphtcv", "ypgene",  "yptube",   "ypshel",   "ypbaff", "ypnozz",
               "ypclea", "ypmate",  "ypmisc",   "ypdvrang", "ypkett", "yptherms",
               "ypfint", "ypturbu", "ypuserma", "ypusers",  "ydgene", "ydtube",
               "ydshel", "ydnozz",  "ydfint",   "ydbrown"},
              false);
    charts();
    recipeWindows();
    return 0;
}
