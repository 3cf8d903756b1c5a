/*
 * Builds Mexican identity data for demo people: names from fixed lists, the RFC letter prefix, the
 * CURP with its check character, the IMSS number with its check digit and a homonymy key.
 * identityLetters uppercases text, turns Ñ into X and strips accents. significantWord and
 * significantGivenName then skip particles and a leading MARIA or JOSE before letters are taken.
 * Every random choice comes from the DemoRandom passed in: curp draws once, imssNumber twice and
 * homonymyKey three times.
 */
#include "MexicanIdentity.h"

#include <QStringList>

#include "db/demo/DemoRandom.h"

namespace db::demo {
namespace {

const char16_t* const kMaleNames[] = {
    u"JOSÉ",      u"JUAN",      u"LUIS",        u"JESÚS",   u"MIGUEL ÁNGEL", u"FRANCISCO",
    u"ALEJANDRO", u"RUBÉN",     u"MARTÍN",      u"RAÚL",    u"HÉCTOR",       u"ÓSCAR",
    u"SERGIO",    u"JORGE",     u"RICARDO",     u"EDUARDO", u"FERNANDO",     u"IVÁN",
    u"ANDRÉS",    u"NICOLÁS",   u"JOAQUÍN",     u"TOMÁS",   u"ROBERTO",      u"ARTURO",
    u"GERMÁN",    u"JOSÉ LUIS", u"JUAN CARLOS", u"EFRAÍN",  u"ÁNGEL",        u"SAÚL"};

const char16_t* const kFemaleNames[] = {
    u"MARÍA",     u"GUADALUPE",        u"MARÍA JOSÉ", u"ANA",      u"SOFÍA",   u"VERÓNICA",
    u"MÓNICA",    u"LETICIA",          u"INÉS",       u"BEATRIZ",  u"ROCÍO",   u"PATRICIA",
    u"ALEJANDRA", u"FERNANDA",         u"DANIELA",    u"ITZEL",    u"XIMENA",  u"LUCÍA",
    u"MARTHA",    u"ROSARIO",          u"YOLANDA",    u"CAROLINA", u"BELÉN",   u"NOEMÍ",
    u"ELENA",     u"MARÍA DE LOURDES", u"ANA SOFÍA",  u"RAQUEL",   u"ÁNGELES", u"IRENE"};

const char16_t* const kSurnames[] = {
    u"HERNÁNDEZ", u"GARCÍA",  u"MARTÍNEZ", u"LÓPEZ",     u"GONZÁLEZ",   u"PÉREZ",
    u"RODRÍGUEZ", u"SÁNCHEZ", u"RAMÍREZ",  u"CRUZ",      u"FLORES",     u"GÓMEZ",
    u"MUÑOZ",     u"NÚÑEZ",   u"IBÁÑEZ",   u"PEÑA",      u"CASTAÑEDA",  u"ORDÓÑEZ",
    u"DÍAZ",      u"ÁLVAREZ", u"JIMÉNEZ",  u"RUIZ",      u"VÁZQUEZ",    u"DOMÍNGUEZ",
    u"GUTIÉRREZ", u"MORALES", u"ORTIZ",    u"CHÁVEZ",    u"RAMOS",      u"MENDOZA",
    u"AGUILAR",   u"TREVIÑO", u"ZÚÑIGA",   u"ESPINOSA",  u"DE LA CRUZ", u"VILLASEÑOR",
    u"MONTAÑO",   u"YÁÑEZ",   u"OLIVARES", u"CERVANTES", u"DEL ÁNGEL",  u"ESCOBEDO"};

// The array index is Person::birthState, and the catalog id is that index plus 1.
const BirthState kStates[] = {
    {u"GUANAJUATO", u"GT"},      {u"NUEVO LEÓN", u"NL"},     {u"JALISCO", u"JC"},
    {u"QUERÉTARO", u"QT"},       {u"MICHOACÁN", u"MN"},      {u"CIUDAD DE MÉXICO", u"DF"},
    {u"SAN LUIS POTOSÍ", u"SP"}, {u"AGUASCALIENTES", u"AS"}, {u"ZACATECAS", u"ZS"},
    {u"COAHUILA", u"CL"},        {u"VERACRUZ", u"VZ"},       {u"ESTADO DE MÉXICO", u"MC"},
    {u"TAMAULIPAS", u"TS"},      {u"YUCATÁN", u"YN"},        {u"OAXACA", u"OC"}};

// Words of a compound name that the RFC and CURP rules skip.
bool isParticle(const QString& word)
{
    // Matched exactly against the uppercase, unaccented words that identityLetters produces.
    static const QStringList particles = {u"DA"_qs,  u"DAS"_qs, u"DE"_qs,  u"DEL"_qs, u"DER"_qs,
                                          u"DI"_qs,  u"DIE"_qs, u"DD"_qs,  u"EL"_qs,  u"LA"_qs,
                                          u"LAS"_qs, u"LE"_qs,  u"LES"_qs, u"LOS"_qs, u"MAC"_qs,
                                          u"MC"_qs,  u"VAN"_qs, u"VON"_qs, u"Y"_qs};
    return particles.contains(word);
}

QString significantWord(const QString& name)
{
    // Returns the first word that is not a particle. DE LA CRUZ gives CRUZ and DEL ÁNGEL gives
    // ANGEL. When every word is a particle the last one is used, and empty text gives X.
    const QStringList words = identityLetters(name).split(u' ', Qt::SkipEmptyParts);
    for (const QString& word : words) {
        if (!isParticle(word))
            return word;
    }
    return words.isEmpty() ? QStringLiteral("X") : words.last();
}

// MARÍA and JOSÉ give way to the second given name, as the rules ask.
QString significantGivenName(const QString& names)
{
    // A leading MARIA, JOSE, MA or J is skipped only when another word follows. MARÍA DE LOURDES
    // gives LOURDES, while MARÍA alone stays MARIA.
    const QStringList words = identityLetters(names).split(u' ', Qt::SkipEmptyParts);
    QStringList kept;
    for (const QString& word : words) {
        if (!isParticle(word))
            kept << word;
    }
    if (kept.size() > 1 && (kept.first() == u"MARIA" || kept.first() == u"JOSE" ||
                            kept.first() == u"MA" || kept.first() == u"J"))
        return kept.at(1);
    return kept.isEmpty() ? QStringLiteral("X") : kept.first();
}

bool isVowel(QChar c)
{
    return c == u'A' || c == u'E' || c == u'I' || c == u'O' || c == u'U';
}

// Searches from the second letter for the first vowel, or the first consonant when vowel is false,
// falling back to X. GARCIA gives A as its vowel and R as its consonant.
QChar firstInner(const QString& word, bool vowel)
{
    for (int i = 1; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (c.isLetter() && isVowel(c) == vowel)
            return c;
    }
    return u'X';
}

} // namespace

int birthStateCount()
{
    return int(std::size(kStates));
}

const BirthState& birthState(int index)
{
    return kStates[index];
}

QString identityLetters(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // Ñ is tested first because it has a canonical decomposition and would otherwise become N.
    // Other accented letters keep the first code unit of their decomposition, the base letter, so
    // Á becomes A.
    for (QChar c : text.toUpper()) {
        if (c == u'Ñ')
            result += u'X';
        else if (c.decompositionTag() == QChar::Canonical)
            result += c.decomposition().at(0);
        else
            result += c;
    }
    return result;
}

// Example: JOSÉ LUIS HERNÁNDEZ GARCÍA gives H, then the inner vowel E, then G, then L from LUIS
// because JOSE is skipped: HEGL.
QString rfcLetters(const Person& person)
{
    const QString paternal = significantWord(person.paternal);
    const QString maternal = significantWord(person.maternal);
    const QString given = significantGivenName(person.givenNames);
    QString letters;
    letters += paternal.at(0);
    letters += firstInner(paternal, true);
    letters += maternal.at(0);
    letters += given.at(0);
    return letters;
}

QString dateDigits(const QDate& date)
{
    // Two-digit year, month and day.
    return date.toString(u"yyMMdd"_qs);
}

// Maps each of the first 17 characters to its index in the alphabet, where Ñ follows N, and
// weights it 18 down to 2. The check digit is (10 - sum % 10) % 10. Characters not in the alphabet
// count as 0.
QChar curpCheckDigit(const QString& first17)
{
    static const QString alphabet = u"0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZ"_qs;
    int sum = 0;
    for (int i = 0; i < 17 && i < first17.size(); ++i)
        sum += std::max<qsizetype>(0, alphabet.indexOf(first17.at(i))) * (18 - i);
    return QChar(u'0' + (10 - sum % 10) % 10);
}

// Assembles 18 characters. These are 4 RFC letters, 6 date digits, H or M, the 2-letter state code
// and three inner consonants. Then come a differentiator (a digit for births before 2000, a letter
// A to J from 2000) and the check digit.
QString curp(const Person& person, DemoRandom& random)
{
    QString code = rfcLetters(person) + dateDigits(person.birth);
    code += person.sex == u'M' ? u'H' : u'M';
    code += QString::fromUtf16(kStates[person.birthState].curpCode);
    code += firstInner(significantWord(person.paternal), false);
    code += firstInner(significantWord(person.maternal), false);
    code += firstInner(significantGivenName(person.givenNames), false);
    code += person.birth.year() < 2000 ? random.digit() : QChar(u'A' + random.between(0, 9));
    code += curpCheckDigit(code);
    return code;
}

// Odd positions are doubled, with 9 subtracted when the result exceeds 9. Example: 0123456789 sums
// to 43, giving check digit 7.
QChar imssCheckDigit(const QString& first10)
{
    int sum = 0;
    for (int i = 0; i < 10 && i < first10.size(); ++i) {
        int value = first10.at(i).digitValue();
        if (i % 2 == 1) {
            value *= 2;
            if (value > 9)
                value -= 9;
        }
        sum += value;
    }
    return QChar(u'0' + (10 - sum % 10) % 10);
}

// Eleven digits: a random 01 to 99, the two-digit registration year, the two-digit birth year,
// four random digits and the check digit.
QString imssNumber(const Person& person, int registrationYear, DemoRandom& random)
{
    QString digits = QString::number(random.between(1, 99)).rightJustified(2, u'0');
    digits += QString::number(registrationYear % 100).rightJustified(2, u'0');
    digits += QString::number(person.birth.year() % 100).rightJustified(2, u'0');
    digits += QString::number(random.between(0, 9999)).rightJustified(4, u'0');
    return digits + imssCheckDigit(digits);
}

QString homonymyKey(DemoRandom& random)
{
    // Thirty-four characters, leaving out 0 and O.
    static const QString alphabet = u"123456789ABCDEFGHIJKLMNPQRSTUVWXYZ"_qs;
    QString key;
    for (int i = 0; i < 3; ++i)
        key += alphabet.at(random.between(0, int(alphabet.size()) - 1));
    return key;
}

QString randomGivenName(DemoRandom& random, QChar sex)
{
    return QString::fromUtf16(sex == u'M' ? random.pick(kMaleNames) : random.pick(kFemaleNames));
}

QString randomSurname(DemoRandom& random)
{
    return QString::fromUtf16(random.pick(kSurnames));
}

Person randomPerson(DemoRandom& random, int birthYearLow, int birthYearHigh)
{
    Person person;
    // Men are drawn in 55% of cases. Days run 1 to 28 so every month is valid.
    person.sex = random.chance(55) ? u'M' : u'F';
    person.givenNames = randomGivenName(random, person.sex);
    person.paternal = randomSurname(random);
    person.maternal = randomSurname(random);
    person.birth = QDate(random.between(birthYearLow, birthYearHigh), random.between(1, 12),
                         random.between(1, 28));
    person.birthState = random.between(0, birthStateCount() - 1);
    return person;
}

} // namespace db::demo
