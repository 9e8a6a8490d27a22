#pragma once
// The "Search Results" dialog of Find in Files: five search strings, own or all kings' results,
// and how many turns back to search.
#include <QDialog>
#include <array>

#include "core/support/Settings.h"

class QLineEdit;
class QRadioButton;

namespace marl::gui {

class FindInFilesDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindInFilesDialog(const SearchDialogSettings& settings, QWidget* parent = nullptr);

    // The values entered (valid once the dialog was accepted).
    SearchDialogSettings settings() const;

public slots:
    void accept() override;

private:
    std::array<QLineEdit*, 5> strings_{};
    QRadioButton* ownOnly_ = nullptr;
    QRadioButton* allKings_ = nullptr;
    QLineEdit* years_ = nullptr;
};

}  // namespace marl::gui
