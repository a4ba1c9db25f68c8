// A board's answer read into rows: the server's own form, escapes in a name, and answers that
// are not a board (a proxy's error page, a cut connection) read as nothing rather than as rows.
#include <gtest/gtest.h>

#include "services/board_read.h"

namespace {

TEST(BoardRows, TheServersAnswerIsReadIntoItsRows) {
    const auto rows = services::ParseBoardRows(
        R"({"board":"endless","rows":[{"rank":1,"player":"ab","name":"Ann","holes":12,"strokes":30,"replay":7,"at":1798761600000},)"
        R"( {"rank": 2, "player": "cd", "name": "Bo \"B\" \u00e9", "holes": 3, "strokes": 9, "replay": 8, "at": null}],"next":null})");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].rank, 1);
    EXPECT_EQ((*rows)[0].name, "Ann");
    EXPECT_EQ((*rows)[0].holes, 12);
    EXPECT_EQ((*rows)[0].strokes, 30);
    EXPECT_EQ((*rows)[0].replay, "7");
    EXPECT_EQ((*rows)[1].player, "cd");
    EXPECT_EQ((*rows)[1].name, "Bo \"B\" \xc3\xa9");
    EXPECT_TRUE(services::ParseBoardRows(R"({"board":"daily/2027-01-02","rows":[],"next":null})")->empty());
}

TEST(BoardRows, WhatIsNotABoardIsNoRows) {
    for (const char* answer : {"", "<html>502 Bad Gateway</html>", R"({"error":"no such address"})",
                               R"({"rows":[{"rank":1,"name":"Ann")", R"({"rows":[{"rank":1,"name":"Ann"})",
                               R"({"rows":[{"rank":,"name":"Ann"}]})", R"({"rows":[{"name":"Ann\u00"}]})", R"({"rows":[{"name":"A\u00zz"}]})"}) {
        SCOPED_TRACE(answer);
        EXPECT_FALSE(services::ParseBoardRows(answer));
    }
}

}  // namespace
