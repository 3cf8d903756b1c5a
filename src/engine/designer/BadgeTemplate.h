#pragma once

#include <QString>

#include "engine/Layout.h"

namespace engine::designer {

// What a new identity badge shows, in the names the data declare: texts are
// templates ("[Name]" references among literal text), the photo and the code
// are expressions.
struct BadgeWords
{
    QString name;        // the layout's name
    QString heading;     // the band across the top: who issues the badge
    QString photo;       // the picture's path
    QString photoFolder; // where a relative picture path is found
    QString givenNames;  // first line, the largest
    QString surnames;    // second line
    QString role;        // third line, smaller
    QString numberLine;  // the holder's number as read by a person
    QString code;        // the barcode's data (Code 128)
    QString footnote;    // small print under the photo; empty: none
};

// A new badge on a single CR80 card (85.6 x 54 mm): a coloured band with the
// heading, the photo on the left, the lines of text on the right, a Code 128
// barcode under them and a frame round the card. Prints as it stands.
Layout badgeTemplate(const BadgeWords& words);

} // namespace engine::designer
