#pragma once

#include <cstdio>
#include <cstdlib>

#include <QString>

// A property every input must keep. When one does not, the run stops as a
// crash does, so that libFuzzer saves the input and the replay test fails.
inline void fuzzCheck(bool holds, const char* property, const QString& detail = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "propiedad rota: %s\n%s\n", property, qPrintable(detail));
    std::abort();
}
