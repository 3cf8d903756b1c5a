/*
 * Builds a PDF as pages arrive. begin reserves object numbers for the catalog, page tree, shared
 * resources and document information. page renders each page's items into a content stream and
 * writes its page object at once. Items showing the page count are held back with a second stream
 * reserved for them, and end renders them once the total is known. end then writes the resources,
 * page tree, catalog and information, and commits the QSaveFile so the target appears only whole.
 * page does nothing before a successful begin.
 */
#include "engine/PdfSink.h"

#include <QGuiApplication>
#include <QSaveFile>

#include "engine/PictureCache.h"
#include "engine/Renderer.h"
#include "engine/pdf/PdfCanvas.h"
#include "engine/pdf/PdfFile.h"
#include "engine/pdf/PdfFonts.h"

namespace engine {

namespace {

// 72 points per inch over 254 tenths of a millimetre per inch: an A4 width of 2100 becomes about
// 595.3 points.
constexpr double kPointsPerTenthMm = 72.0 / 254.0;

bool showsPageCount(const DrawItem& item)
{
    return item.text.contains(kPageCountMark);
}

} // namespace

struct PdfSink::Impl
{
    QString path;
    QSaveFile file;
    std::unique_ptr<pdf::PdfFile> pdf;
    std::unique_ptr<pdf::PdfFonts> fonts;
    std::unique_ptr<pdf::PdfImages> images;
    PictureCache pictures;
    ReportInfo info;
    // Object numbers reserved in begin, so page dictionaries can refer to the page tree and
    // resources before those objects are written in end.
    int catalog = 0;
    int pageTree = 0;
    int resources = 0;
    int information = 0;
    QList<int> pages; // page objects, in order
    // Texts that show the page count, with the stream each page keeps for them.
    struct Waiting
    {
        int stream;
        QSizeF size;
        QList<DrawItem> items;
    };
    // One entry per page that has page-count texts. `stream` is the object number its page already
    // refers to.
    std::vector<Waiting> waiting;

    void writePage(const QSizeF& size, const QByteArray& contents);
};

PdfSink::PdfSink(QString path) : d(std::make_unique<Impl>())
{
    d->path = std::move(path);
}

PdfSink::~PdfSink()
{
    // If end never committed, the partly written file is discarded instead of replacing the
    // target.
    d->file.cancelWriting();
}

bool PdfSink::begin(const ReportInfo& info, QString* error)
{
    // Text needs the fonts of a GUI application (a platform plugin, offscreen
    // will do).
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (error)
            *error = QStringLiteral("La exportación a PDF necesita la aplicación gráfica.");
        return false;
    }
    d->file.setFileName(d->path);
    if (!d->file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("No se puede crear el archivo \"%1\": %2")
                         .arg(d->path, d->file.errorString());
        return false;
    }
    d->info = info;
    d->pdf = std::make_unique<pdf::PdfFile>(d->file);
    d->fonts = std::make_unique<pdf::PdfFonts>(*d->pdf);
    d->images = std::make_unique<pdf::PdfImages>(*d->pdf);
    d->catalog = d->pdf->reserve();
    d->pageTree = d->pdf->reserve();
    d->resources = d->pdf->reserve();
    d->information = d->pdf->reserve();
    return true;
}

// MediaBox is in points. Every page points to the one shared resources object. `contents` is
// either one reference or an array of two.
void PdfSink::Impl::writePage(const QSizeF& size, const QByteArray& contents)
{
    const int page = pdf->reserve();
    QByteArray dictionary = "<</Type/Page/Parent " + QByteArray::number(pageTree) +
                            " 0 R/MediaBox[0 0 ";
    pdf::appendNumber(dictionary, size.width() * kPointsPerTenthMm);
    dictionary += ' ';
    pdf::appendNumber(dictionary, size.height() * kPointsPerTenthMm);
    dictionary += "]/Resources " + QByteArray::number(resources) + " 0 R/Contents " + contents +
                  ">>";
    pdf->object(page, dictionary);
    pages.append(page);
}

void PdfSink::page(const Page& page)
{
    if (!d->pdf)
        return;
    QList<DrawItem> now;
    // The stream number 0 is only a placeholder until a page-count item is found.
    Impl::Waiting later{0, page.size, {}};
    for (const DrawItem& item : page.items)
        (showsPageCount(item) ? later.items : now).append(item);

    pdf::PdfCanvas canvas(*d->fonts, *d->images, page.size);
    renderItems(canvas, now, d->pictures);
    const int content = d->pdf->reserve();
    d->pdf->stream(content, QByteArray(), canvas.content());
    QByteArray contents = QByteArray::number(content) + " 0 R";
    if (!later.items.isEmpty()) {
        later.stream = d->pdf->reserve();
        // As an array, the page's contents are the two streams in sequence: the drawn items, then
        // the page-count texts filled in later.
        contents = '[' + contents + ' ' + QByteArray::number(later.stream) + " 0 R]";
        d->waiting.push_back(std::move(later));
    }
    d->writePage(page.size, contents);
}

bool PdfSink::end(QString* error)
{
    if (!d->pdf) {
        if (error)
            *error = QStringLiteral("El archivo \"%1\" no se inició.").arg(d->path);
        return false;
    }
    if (d->pages.isEmpty()) {
        // A report without pages still makes a valid (blank) document.
        const int content = d->pdf->reserve();
        d->pdf->stream(content, QByteArray(), QByteArray());
        d->writePage(d->info.pageSize, QByteArray::number(content) + " 0 R");
    }
    for (Impl::Waiting& waiting : d->waiting) {
        // By now d->pages holds every page, so each waiting text gets the final count, for example
        // 12 on all twelve pages.
        fillPageCount(waiting.items, int(d->pages.size()));
        pdf::PdfCanvas canvas(*d->fonts, *d->images, waiting.size);
        renderItems(canvas, waiting.items, d->pictures);
        d->pdf->stream(waiting.stream, QByteArray(), canvas.content());
    }
    d->waiting.clear();

    // The font and image entries are written only after the waiting texts are drawn, so those late
    // texts were rendered before the resources object is produced.
    const QByteArray fonts = d->fonts->write();
    d->pdf->object(d->resources, "<</Font<<" + fonts + ">>/XObject<<" + d->images->entries() +
                                     ">>/ProcSet[/PDF/Text/ImageB/ImageC]>>");
    QByteArray kids;
    for (int page : d->pages)
        kids += QByteArray::number(page) + " 0 R ";
    d->pdf->object(d->pageTree, "<</Type/Pages/Kids[" + kids.trimmed() + "]/Count " +
                                    QByteArray::number(d->pages.size()) + ">>");
    d->pdf->object(d->catalog,
                   "<</Type/Catalog/Pages " + QByteArray::number(d->pageTree) + " 0 R>>");
    d->pdf->object(d->information, "<</Title" + pdf::textString(d->info.title) +
                                       "/Creator(Tabulario)/Producer(Tabulario)>>");
    d->pdf->finish(d->catalog, d->information);
    d->pictures.clear();
    // The file is committed only if the PDF writer reports no failure. Either failure returns the
    // save file's error text.
    if (d->pdf->failed() || !d->file.commit()) {
        if (error)
            *error = QStringLiteral("No se puede escribir el archivo \"%1\": %2")
                         .arg(d->path, d->file.errorString());
        return false;
    }
    return true;
}

} // namespace engine
