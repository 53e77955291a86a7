// quandrel-sample DIR N: a program folder DIR with the data root DIR/root holding a made-up agency of N
// properties. Prints nothing but errors.
#include "platform/base/error.h"
#include "sample/sample_agency.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int count = args.value(2).toInt(&ok);
    if (args.size() != 3 || !ok || count < 1) {
        std::fputs("usage: quandrel-sample DIR N   (N properties, at least 1)\n", stderr);
        return 2;
    }
    try {
        q::sample::makeSampleAgency(args[1], count);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quandrel-sample: %s\n", q::messageOf(e).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
