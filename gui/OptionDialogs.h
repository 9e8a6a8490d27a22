#pragma once
// The six display option dialogs.  Each shows a model of core/map/OptionDialogs.h: OK checks the
// fields in the model's order and stays open on the first invalid one after its message; the
// caller stores and writes the result only when exec() returned Accepted.
#include <QDialog>
#include <array>

#include "core/map/OptionDialogs.h"
#include "core/support/Settings.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace marl::gui {

// OK and Cancel, centring on the owner, and the message for an invalid field.
class OptionDialog : public QDialog {
    Q_OBJECT
public:
    OptionDialog(const QString& objectName, const QString& caption, QWidget* parent);

protected:
    QVBoxLayout* body() const { return body_; }
    // Adds the buttons and centres the dialog; called at the end of a constructor.
    void finish();
    QLineEdit* addField(const QString& label, const QString& objectName, const QString& text);
    QCheckBox* addCheck(const QString& text, const QString& objectName, bool checked);
    // Shows the message and focuses the field's edit (its control id's edit).
    void showFieldError(const FieldError& error, QLineEdit* field);

private:
    QVBoxLayout* body_ = nullptr;
};

class PrintoutScalingDialog : public OptionDialog {
    Q_OBJECT
public:
    PrintoutScalingDialog(const AppSettings& settings, QWidget* parent = nullptr);
    // Valid once accepted: the settings with the dialog's values stored.
    const AppSettings& result() const { return result_; }
    void accept() override;

private:
    AppSettings result_;
    QLineEdit* mapScale_ = nullptr;
    QLineEdit* textScale_ = nullptr;
    QCheckBox* autoScale_ = nullptr;
};

class BordersDialog : public OptionDialog {
    Q_OBJECT
public:
    BordersDialog(const AppSettings& settings, QWidget* parent = nullptr);
    BordersModel model() const;

private:
    std::array<QRadioButton*, 4> types_{};
    QCheckBox* thicker_ = nullptr;
};

class ProvincialTagsDialog : public OptionDialog {
    Q_OBJECT
public:
    ProvincialTagsDialog(const AppSettings& settings, QWidget* parent = nullptr);
    ProvincialTagsModel model() const;

private:
    QCheckBox* leaders_ = nullptr;
    QCheckBox* heroes_ = nullptr;
    QCheckBox* mercenaries_ = nullptr;
    QCheckBox* bigTags_ = nullptr;
    QCheckBox* emphasize_ = nullptr;
};

class PrintAreaDialog : public OptionDialog {
    Q_OBJECT
public:
    PrintAreaDialog(const MapViewState& view, QWidget* parent = nullptr);
    // Valid once accepted: the view with the new print area.
    const MapViewState& result() const { return result_; }
    void accept() override;

private:
    MapViewState result_;
    QLineEdit* left_ = nullptr;
    QLineEdit* right_ = nullptr;
    QLineEdit* top_ = nullptr;
    QLineEdit* bottom_ = nullptr;
};

class ViewOriginDialog : public OptionDialog {
    Q_OBJECT
public:
    ViewOriginDialog(const MapViewState& view, QWidget* parent = nullptr);
    const MapViewState& result() const { return result_; }
    void accept() override;

private:
    MapViewState result_;
    QLineEdit* column_ = nullptr;
};

class HeraldryDirectoryDialog : public OptionDialog {
    Q_OBJECT
public:
    HeraldryDirectoryDialog(const AppSettings& settings, QWidget* parent = nullptr);
    // The text entered, in the profile's bytes.
    std::string directory() const;
    void accept() override;

private:
    QLineEdit* directory_ = nullptr;
};

}  // namespace marl::gui
