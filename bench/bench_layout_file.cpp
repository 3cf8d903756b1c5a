// Saves and loads generated list layouts of growing size and prints the time
// per object of each. Both walk the file once, so the time per object stays
// flat from one size to the next; a lookup that scanned the whole file again
// for every object would make it grow with the size.
//
//   bench_layout_file [objects...]        (default: 1000 4000 16000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "engine/LayoutFile.h"

namespace {

engine::Layout generated(int objects)
{
    engine::Layout layout;
    layout.name = QStringLiteral("Prueba");
    for (int id = 1; id <= objects; ++id) {
        engine::LayoutObject o;
        o.id = id;
        o.kind = engine::ObjectKind::Text;
        o.area = engine::Area::Header;
        o.rect = QRectF(10 * (id % 100), 10 * (id / 100), 200, 40);
        o.text = QStringLiteral("Texto {[Personales.01 Apellido paterno]} %1").arg(id);
        layout.objects.append(o);
    }
    return layout;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {1000, 4000, 16000};
    QTemporaryDir dir;
    std::printf("%10s %14s %14s\n", "objects", "save us/obj", "load us/obj");
    for (int objects : sizes) {
        const engine::Layout layout = generated(objects);
        const QString path = dir.filePath(QStringLiteral("prueba%1.LST").arg(objects));
        QElapsedTimer timer;
        timer.start();
        QString error;
        if (!engine::layoutfile::save(path, layout, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const double saved = double(timer.nsecsElapsed()) / 1000.0 / objects;
        timer.restart();
        engine::Layout loaded;
        if (!engine::layoutfile::load(path, &loaded, &error) || loaded.objects.size() != objects) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const double read = double(timer.nsecsElapsed()) / 1000.0 / objects;
        std::printf("%10d %14.1f %14.1f\n", objects, saved, read);
    }
    return 0;
}
