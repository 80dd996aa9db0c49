#pragma once
// The Associated minerals window: the list of every mineral of the database. While it is open
// the selected mineral is previewed as a phase on the chart; Stick keeps it. The main window
// stays enabled.
//
// Created once at start-up: it fills the chart's mineral database with the built-in minerals
// and then the user's file, reporting the file's errors through the UiHost.

#include "minerals/MineralPreview.h"

#include <QWidget>

#include <filesystem>
#include <functional>

class QListWidget;
class QPushButton;

namespace dorvane {

class TWykresPaintBox;
class UiHost;

class TAssocMineralsForm : public QWidget {
    Q_OBJECT
  public:
    // userFile: "Extmin.txt" in the program's folder; a missing file adds nothing.
    TAssocMineralsForm(TWykresPaintBox& chart, UiHost& ui, const std::filesystem::path& userFile,
                       QWidget* parent = nullptr);

    std::function<void()> RepaintChart;  // full repaint of the chart
    std::function<void()> RepaintLegend; // repaints the Used lines legend when it is visible
    std::function<void()> Remind;        // opens the Used lines window

    // Tools > Associated minerals: shows the window and the preview of the selected row.
    void Open();

    TMineralPreview Preview;

    QListWidget* Assoc_min = nullptr;
    QPushButton* StickBtn = nullptr;
    QPushButton* RemindBtn = nullptr;
    QPushButton* BtnClose = nullptr;

  protected:
    // There is no close box; a window manager's close still means Close, so that the preview
    // never stays behind.
    void closeEvent(QCloseEvent* event) override;

  private:
    void ShowPreview();
    void Assoc_minClick(int row);
    void StickBtnClick();
    void RemindBtnClick();
    void BtnCloseClick();
    void PhasesChanged();

    TWykresPaintBox& chart_;
};

} // namespace dorvane
