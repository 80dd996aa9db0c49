#pragma once
// The reflection-order window: which order the reflection about to be selected for Series is.

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dorvane {

class TFormRefleksu : public QWidget {
    Q_OBJECT
  public:
    explicit TFormRefleksu(QWidget* parent = nullptr);

    // A valid order typed (1..9).
    std::function<void(int order)> OnOrder;
    std::function<void()> OnOk;
    std::function<void()> OnCancel;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    // There is no close box; a window manager's close means Cancel, so that the main window
    // is never left disabled.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Edit1Change();
};

} // namespace dorvane
