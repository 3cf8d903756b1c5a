#include "engine/PdfSink.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "engine/Renderer.h"

namespace engine {

namespace {

constexpr int kResolution = 1200; // dots per inch of the PDF's user space

QPageSize pageSizeFor(const QSizeF& tenthsMm)
{
    return QPageSize(QSizeF(tenthsMm.width() / 10.0, tenthsMm.height() / 10.0),
                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

struct PdfSink::Impl
{
    QString path;
    QSaveFile file;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;
    PictureCache pictures;
    QSizeF currentSize;
    int pages = 0;
};

PdfSink::PdfSink(QString path) : d(std::make_unique<Impl>())
{
    d->path = std::move(path);
}

PdfSink::~PdfSink()
{
    if (d->painter && d->painter->isActive())
        d->painter->end();
    d->painter.reset();
    d->writer.reset();
    d->file.cancelWriting();
}

bool PdfSink::begin(const ReportInfo& info, QString* error)
{
    // Text needs the fonts of a GUI application (a platform plugin, offscreen
    // will do); without one Qt would abort on the first text.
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
    d->writer = std::make_unique<QPdfWriter>(&d->file);
    d->writer->setResolution(kResolution);
    d->writer->setTitle(info.title);
    d->writer->setCreator(QStringLiteral("Tabulario"));
    d->writer->setPageLayout(
        QPageLayout(pageSizeFor(info.pageSize), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    d->currentSize = info.pageSize;
    d->pages = 0;
    return true;
}

void PdfSink::page(const Page& page)
{
    if (!d->writer)
        return;
    if (page.size != d->currentSize) {
        d->writer->setPageSize(pageSizeFor(page.size));
        d->currentSize = page.size;
    }
    if (!d->painter) {
        // The painter starts on the first page, after its size is set.
        d->painter = std::make_unique<QPainter>();
        if (!d->painter->begin(d->writer.get()))
            return;
    } else {
        d->writer->newPage();
    }
    renderPage(*d->painter, page, kResolution / 254.0, &d->pictures);
    ++d->pages;
}

bool PdfSink::end(QString* error)
{
    if (!d->writer) {
        if (error)
            *error = QStringLiteral("El archivo \"%1\" no se inició.").arg(d->path);
        return false;
    }
    if (!d->painter) {
        // A report without pages still makes a valid (blank) document.
        d->painter = std::make_unique<QPainter>();
        d->painter->begin(d->writer.get());
    }
    d->painter->end();
    d->painter.reset();
    d->writer.reset();
    d->pictures.clear();
    if (!d->file.commit()) {
        if (error)
            *error = QStringLiteral("No se puede escribir el archivo \"%1\": %2")
                         .arg(d->path, d->file.errorString());
        return false;
    }
    return true;
}

} // namespace engine
