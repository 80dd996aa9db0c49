#pragma once
// The radiation window: the choice of the lamp for the whole program, or another wavelength.

#include <QWidget>

#include <functional>
#include <string>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace dorvane {

class RadiationWindow : public QWidget {
    Q_OBJECT
  public:
    explicit RadiationWindow(QWidget* parent = nullptr);

    int ItemIndex() const; // RodzajLampy's selected item
    void SetItemIndex(int index);
    // The text of the wavelength edit for "Other" (Å).
    std::string OtherText() const;
    void SetOtherText(const std::string& text);

    // Runs the OK action of the program with the selected lamp and the typed wavelength;
    // returns false when it refused them (the window then stays open).
    std::function<bool(int lamp, const std::string& otherText)> OnOk;
    // The window is closed without OK being taken (a refused wavelength): the lamp in use stays.
    std::function<void()> OnAbandon;

    QGroupBox* RodzajLampy = nullptr;
    QLineEdit* WavelengthEdit = nullptr;
    QPushButton* BtnOK = nullptr;
    // Puts the choice back as it was when the window opened and closes it; Esc too.
    QPushButton* BtnCancel = nullptr;

  protected:
    // There is no close box; a window manager's close still means OK, so that the main window
    // is never left disabled.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Opened on "Other", the wavelength is what one changes: it takes the keys at once.
    void showEvent(QShowEvent* event) override;

  private:
    bool BtnOKClick();
    void BtnCancelClick();
    void FollowSelection();
    QButtonGroup* lamps_ = nullptr;
    int shownLamp_ = 0;
    std::string shownOther_;
};

} // namespace dorvane
