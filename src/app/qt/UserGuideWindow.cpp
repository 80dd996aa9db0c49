#include "app/qt/UserGuideWindow.h"

#include "app/ProgramInfo.h"
#include "platform/qt/WindowKeys.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#ifndef DORVANE_GUIDE_FROM_PROGRAM
#define DORVANE_GUIDE_FROM_PROGRAM "../../share/dorvane/guide"
#endif

namespace dorvane {

QString UserGuideWindow::GuideFile() {
    const QDir program(QCoreApplication::applicationDirPath());
    // The build tree keeps it in guide/ beside the programs; an installation under share/.
    for (const QString& folder : {QString("guide"), QString(DORVANE_GUIDE_FROM_PROGRAM)}) {
        const QFileInfo readme(program.filePath(folder + "/README.md"));
        if (readme.isFile()) return readme.absoluteFilePath();
    }
    return {};
}

void UserGuideWindow::ShowGuide(const QString& file) {
    if (file.isEmpty())
        Guide->setMarkdown(
            QString("# Dorvane %1\n\nThe user guide (README.md) is not installed beside the "
                    "program. See `man dorvane`, or the README of the sources.\n")
                .arg(QString::fromUtf8(ProgramVersion().data(),
                                       static_cast<qsizetype>(ProgramVersion().size()))));
    else
        Guide->setSource(QUrl::fromLocalFile(file), QTextDocument::MarkdownResource);
}

UserGuideWindow::UserGuideWindow(TProgramState&, TUiHost&, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName("UserGuideForm");
    setWindowTitle("Dorvane - User guide");
    CloseOnEscape(this);

    Guide = new QTextBrowser(this);
    Guide->setObjectName("Guide");
    Guide->setAccessibleName("User guide");
    // Links to the web go to the desktop's browser; the guide's own pages stay here.
    Guide->setOpenExternalLinks(true);
    ShowGuide(GuideFile());

    CloseBtn = new QPushButton("&Close", this);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);

    auto* window = new QVBoxLayout(this);
    window->addWidget(Guide);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    window->addLayout(buttons);
    // Wide enough for the README's lines and pictures, at any font: it is resizable.
    const int em = fontMetrics().horizontalAdvance('M');
    resize(std::max(760, 62 * em), std::max(560, 40 * fontMetrics().height()));
}

} // namespace dorvane
