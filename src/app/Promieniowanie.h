#pragma once
// The radiation window: the choice of the lamp for the whole program.

#include <QWidget>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace dorvane {

class TFormRadiation : public QWidget {
    Q_OBJECT
  public:
    explicit TFormRadiation(QWidget* parent = nullptr);

    int ItemIndex() const; // RodzajLampy's selected item
    void SetItemIndex(int index);

    // Runs the OK action of the program with the selected lamp.
    std::function<void(int lamp)> OnOk;

    QGroupBox* RodzajLampy = nullptr;
    QPushButton* BtnOK = nullptr;

  protected:
    // There is no close box; a window manager's close still means OK, so that the main window
    // is never left disabled.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BtnOKClick();
    QButtonGroup* lamps_ = nullptr;
};

} // namespace dorvane
