#include "report/EngineValue.h"

#include <cmath>

#include <QDate>
#include <QDateTime>

namespace report {

QString engineText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        if (dateTime.time() == QTime(0, 0))
            return dateTime.date().toString(Qt::ISODate);
        return dateTime.toString(Qt::ISODate);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // Whole amounts (most of them) without the cost of a fraction.
        if (std::abs(number) < 1e15 && number == std::trunc(number))
            return QString::number(qint64(number));
        QString text = QString::number(number, 'g', 15);
        if (!text.contains(u'e'))
            return text;
        text = QString::number(number, 'f', 10);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    }
    default:
        return value.toString();
    }
}

} // namespace report
