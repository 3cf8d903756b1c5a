#pragma once

#include <QDialog>

#include "engine/EngineUi.h"
#include "engine/PageImageCache.h"
#include "engine/PreviewSearch.h"
#include "engine/ui/PreviewToolBar.h"

class QLabel;
class QScrollArea;

namespace base {
class FileDialogs;
class Messages;
} // namespace base

namespace engine::ui {

class PageView;
class ThumbnailList;

// The engine's preview: the pages of a finished report with page thumbnails,
// zoom, navigation, text search, printing and export to the file formats.
class PreviewWindow final : public QDialog
{
    Q_OBJECT
public:
    PreviewWindow(const PreviewReader& reader, base::Messages& messages,
                  base::FileDialogs& fileDialogs, QWidget* parent = nullptr);

    int currentPage() const { return m_page; } // 0-based
    int pageCount() const;
    ZoomMode zoomMode() const { return m_zoomMode; }
    double zoomFactor() const; // 1.0 is the page's real size on screen
    SearchHit currentHit() const { return m_hit; }

    void goToPage(int index);
    void setZoom(ZoomMode mode, double factor = 1.0);
    void stepZoom(int direction); // +1 in, -1 out, to the next listed size
    // Finds the next (or previous) occurrence of the search field's text.
    bool findNext(bool forward = true);
    bool printWithDialog();
    // Exports the whole report; asks for the file name through the file dialogs,
    // offering the report's name in the export folder (a Windows path; empty for
    // the current folder).
    bool exportTo(Target target);
    void setExportFolder(const QString& folder) { m_exportFolder = folder; }

    // While its report is still laid out (the reader follows it): more pages
    // to offer, how far the job got, and the whole report at last.
    void pagesAdded();
    void setProgress(const QString& text, int percent);
    void finished();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCurrentPage();
    void showPosition();
    bool refuseWhileGrowing(const QString& title);
    double dotsPerTenthMm() const;

    const PreviewReader& m_reader;
    base::Messages& m_messages;
    base::FileDialogs& m_fileDialogs;
    QString m_exportFolder;
    PageImageCache m_cache;
    int m_page = 0;
    ZoomMode m_zoomMode = ZoomMode::FitWidth;
    double m_zoom = 1.0;
    SearchHit m_hit;
    QString m_hitQuery;
    int m_wheelAtEdge = 0; // wheel turned on past the top or bottom of the page

    PreviewToolBar* m_toolBar = nullptr;
    ThumbnailList* m_thumbnails = nullptr;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_position = nullptr;
};

} // namespace engine::ui
