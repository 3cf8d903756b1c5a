// Layout files: any bytes are read or refused with a message, and a layout
// that was read is saved and read back unchanged.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "base/IniDocument.h"
#include "engine/LayoutFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    base::IniDocument document;
    document.parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    engine::Layout layout;
    QString error;
    if (!engine::layoutfile::read(document, QStringLiteral("prueba.LST"), &layout, &error)) {
        fuzzCheck(!error.isEmpty(), "a refused layout says why");
        return 0;
    }
    layout.usedNames();
    layout.nextObjectId();

    base::IniDocument saved;
    saved.setEncoding(base::IniDocument::Encoding::Utf8);
    engine::layoutfile::write(layout, saved);
    base::IniDocument reread;
    reread.parse(saved.serialize());
    engine::Layout again;
    fuzzCheck(engine::layoutfile::read(reread, QStringLiteral("guardado.LST"), &again, &error),
              "a saved layout reads back", error);
    fuzzCheck(again == layout, "a saved layout reads back unchanged",
              QString::fromUtf8(saved.serialize()));
    return 0;
}
