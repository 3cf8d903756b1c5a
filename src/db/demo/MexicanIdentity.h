#pragma once

#include <QDate>
#include <QString>

namespace db::demo {

class DemoRandom;

// Identity codes of a Mexican worker, built by the official rules so that the
// demo data passes the checks a payroll clerk would make by eye.
struct Person
{
    QString givenNames; // upper case, with accents
    QString paternal;
    QString maternal;
    QChar sex; // 'M' or 'F' (payroll convention)
    QDate birth;
    int birthState = 0; // index into birthStates()
};

struct BirthState
{
    const char16_t* name;
    const char16_t* curpCode;
};
int birthStateCount();
const BirthState& birthState(int index);

// Upper case without accents, Ñ as X: the alphabet of RFC and CURP letters.
QString identityLetters(const QString& text);
// The four letters shared by RFC and CURP.
QString rfcLetters(const Person& person);
// The six digits yymmdd of a birth date.
QString dateDigits(const QDate& date);
QString curp(const Person& person, DemoRandom& random);
QChar curpCheckDigit(const QString& first17);
// Eleven digits: subdelegation, year of registration, birth year, serial and the
// check digit of the IMSS (Luhn over the first ten).
QString imssNumber(const Person& person, int registrationYear, DemoRandom& random);
QChar imssCheckDigit(const QString& first10);
QString homonymyKey(DemoRandom& random);

Person randomPerson(DemoRandom& random, int birthYearLow, int birthYearHigh);
QString randomGivenName(DemoRandom& random, QChar sex);
QString randomSurname(DemoRandom& random);

} // namespace db::demo
