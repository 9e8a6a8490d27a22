#pragma once
// The main window: the MDI area with the child frames, the toolbar, the status bar and the two
// menus (no document open, and the full menu while a document's frame is active).  Every command
// is one QAction; updateCommands() enables and checks them.
#include <QMainWindow>
#include <map>

#include "core/model/GameDocument.h"
#include "gui/DocumentFrame.h"

class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QLabel;
class QDockWidget;

namespace marl::gui {

class Application;
class TextView;
class OverviewMap;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Application& app);
    ~MainWindow() override;

    QMdiArea* mdiArea() const { return mdiArea_; }
    QAction* action(int id) const;
    DocumentFrame* activeFrame() const;
    GameDocument* activeDocument() const;
    TextView* activeTextView() const;
    QList<DocumentFrame*> frames() const;

    DocumentFrame* createFrame(GameDocument& doc, FrameKind kind);
    void setRecentFiles(const QStringList& files);
    // Captions of the frames: the document title, numbered when a document has several.
    void updateFrameTitles();

public slots:
    void updateCommands();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addCommand(int id, const QString& text, const QString& status = {});
    void connectCommands();
    void connectFileCommands();
    void connectWindowCommands();
    void connectOrderCommands();
    template <class Run>
    void handleWithDocument(int id, Run run);
    template <class Handler>
    void handle(int id, Handler handler);
    void buildCommands();
    void buildMenus();
    void buildToolBar();
    void buildOverview();
    void showMenus(bool document);
    void onSubWindowActivated(QMdiSubWindow* window);
    void fillWindowMenu();
    void newWindow(FrameKind kind);
    // The saved size, place and state of the window, or most of the screen.
    void restorePlacement();
    void showTitleOf(DocumentFrame* active);

    Application& app_;
    QMdiArea* mdiArea_ = nullptr;
    OverviewMap* overview_ = nullptr;
    QDockWidget* overviewDock_ = nullptr;
    std::map<int, QAction*> actions_;
    std::map<int, bool> built_;  // commands with a handler; the others stay disabled
    QList<QMenu*> mainMenus_;
    QList<QMenu*> documentMenus_;
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> recentActions_;
    QList<QAction*> windowListActions_;
    bool documentMenuShown_ = false;
};

}  // namespace marl::gui
