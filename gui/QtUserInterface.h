#pragma once
// The user-interface port on Qt: message boxes, the "Message" window, beeps, the main frame's
// status text, the clipboard and the wait cursor.
#include <QPointer>
#include <QWidget>

#include "core/support/UserInterface.h"

class QStatusBar;

namespace marl::gui {

class QtUserInterface : public UserInterface {
public:
    // Message boxes and windows are centred on `owner`; status text goes to `statusBar`.
    void setOwner(QWidget* owner) { owner_ = owner; }
    void setStatusBar(QStatusBar* statusBar);

    MessageResult messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    void messageWindow(std::string_view title, std::string_view text) override;
    void checkReportWindow(std::string_view title, const CheckReportPages& report) override;
    void beep() override;
    void statusText(std::string_view text) override;
    bool putClipboard(std::string_view bytes) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;

private:
    struct ArrowWhileAsking {
        ArrowWhileAsking();
        ~ArrowWhileAsking();
        ArrowWhileAsking(const ArrowWhileAsking&) = delete;
        ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;
        bool active;
    };
    QWidget* owner() const;
    QPointer<QWidget> owner_;
    QPointer<QStatusBar> statusBar_;
};

}  // namespace marl::gui
