#pragma once
// What the feed harnesses of this folder share. Each harness is one `checkOne(const QByteArray&)` that aborts on a
// broken promise; built with QUANDREL_LIBFUZZER it is libFuzzer's target (QUANDREL_FUZZ_TARGET), otherwise a test
// of the test program feeds it a few thousand seeded inputs.
#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifndef QUANDREL_LIBFUZZER
#include <gtest/gtest.h>
#endif

namespace q::fuzz {

// A promise that ends the run when broken, naming the harness, the promise and the input that broke it.
struct Require {
    const char* harness;
    void operator()(bool ok, const char* what, const QString& input = {}) const
    {
        if (!ok) {
            std::fprintf(stderr, "%s: %s: %s\n", harness, what, qPrintable(input));
            std::abort();
        }
    }
};

// Digits with at most one decimal part, as the price texts give them; empty counts as a number.
inline bool isNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]*(\\.[0-9]+)?$"));
    return number.match(text).hasMatch();
}

// Up to `maxPieces - 1` of the pieces that make a reader's decisions, and about one in `rawOneIn` a random byte.
inline QByteArray randomInput(QRandomGenerator& random, const QList<QByteArray>& pieces, int maxPieces, int rawOneIn)
{
    QByteArray out;
    const int count = random.bounded(1, maxPieces);
    for (int i = 0; i < count; ++i)
        if (random.bounded(rawOneIn) == 0)
            out.append(static_cast<char>(random.bounded(256)));
        else
            out.append(pieces.at(random.bounded(pieces.size())));
    return out;
}

} // namespace q::fuzz

#ifdef QUANDREL_LIBFUZZER
#define QUANDREL_FUZZ_TARGET(check)                                                                                    \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)                                  \
    {                                                                                                                  \
        check(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));                          \
        return 0;                                                                                                      \
    }
#else
#define QUANDREL_FUZZ_TARGET(check)
#endif
