#pragma once

#include <QString>

namespace engine::exporting {

// The folder of files that an exported page links to, "<name>_archivos" beside
// "<name>.html": the pictures copied in and the barcodes drawn into it, so the
// page keeps them when the two are moved or mailed together. Files are named
// after what they hold, so each is written once however many labels show it,
// and nothing about them is kept in memory. The folder is built under a
// temporary name and put in place by commit(); an abandoned export leaves
// nothing behind.
class CompanionFolder final
{
public:
    explicit CompanionFolder(const QString& pagePath);
    ~CompanionFolder();
    CompanionFolder(const CompanionFolder&) = delete;
    CompanionFolder& operator=(const CompanionFolder&) = delete;

    // "<name>_archivos", the start of every link.
    const QString& name() const { return m_name; }
    // The link to a copy of the picture file; empty when it cannot be read.
    QString picture(const QString& path);
    // The link to an SVG drawing of the barcode; empty when the data cannot be
    // encoded in that symbology.
    QString barcode(const QString& data, const QString& type);
    // Puts the folder in place of any earlier one of the same name. A folder
    // with nothing in it is not created. False with a reason on failure.
    bool commit(QString* reason);
    // Removes what was written so far.
    void discard();

private:
    bool ensureStaging();
    QString link(const QString& fileName) const;

    QString m_final;   // where the folder goes
    QString m_name;    // its name
    QString m_staging; // where it is built; empty until the first file
    bool m_failed = false;
};

} // namespace engine::exporting
