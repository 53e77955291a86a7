#pragma once
// Checks on laid-out pages that hold for every report handed to a client.
#include "platform/report/pages.h"

#include <gtest/gtest.h>

namespace q::test {

// Every item of every page lies on its paper (a rule has no width or no height, so a rectangle's contains() would
// not do), and no text is cut at the edge of its box.
inline void expectOnPaper(const report::Document& d)
{
    for (int p = 0; p < d.pageCount(); ++p) {
        const QSizeF paper = d.page(p).size;
        for (const report::Item& it : d.page(p).items) {
            const QRectF& b = it.box;
            EXPECT_TRUE(b.left() >= 0 && b.top() >= 0 && b.right() <= paper.width() && b.bottom() <= paper.height())
                << "page " << p + 1 << ": " << it.text.toStdString();
            EXPECT_FALSE(it.clipped) << "page " << p + 1 << ": " << it.text.toStdString();
        }
    }
}

} // namespace q::test
