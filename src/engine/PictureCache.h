#pragma once

#include <QCache>
#include <QImage>
#include <QSizeF>
#include <QString>

namespace engine {

// Pictures drawn on pages, decoded once and kept while they are in use. A badge
// run shows a different photograph on every card and the company logo on all
// of them: the cache holds the most recently drawn pictures up to a memory
// budget and lets the oldest go, so a run of any length takes the same memory
// while a picture drawn over and over stays decoded. Handing the same QImage to
// a PDF writer again lets it store the picture once however many pages show it.
//
// A file that cannot be read is remembered as a null image, so that a missing
// photograph is looked for once and leaves its frame empty without a warning.
class PictureCache final
{
public:
    static constexpr qint64 kDefaultBudget = 48LL * 1024 * 1024; // bytes

    explicit PictureCache(qint64 budgetBytes = kDefaultBudget);

    // The picture in `path`, decoded no larger than needed to print `frame`
    // (tenths of a millimetre) at 300 dots per inch; an empty frame decodes the
    // picture whole. Null when the path is empty or the file is not a picture.
    QImage picture(const QString& path, const QSizeF& frame = QSizeF());

    int count() const { return int(m_pictures.count()); }
    qint64 bytesHeld() const { return m_pictures.totalCost() * qint64(1024); }
    void clear() { m_pictures.clear(); }

private:
    QCache<QString, QImage> m_pictures; // cost: kilobytes of decoded pixels
};

} // namespace engine
