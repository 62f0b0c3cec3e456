// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "LiveFeedServer.h"
#include "ToolRun.h"

using namespace LiveTest;

// Serves a built feed over a local server and checks the table the rt command prints: a line with
// the address, a header, then one line for each entity. Absent fields print as "-", times print in
// UTC, so 1700000000 becomes 2023-11-14T22:13:20Z, and the query with the key must not show up in
// the output.
TEST(ZirToolRt, PrintsEachEntityOfAServedFeed) {
  FeedServer server;
  server.setFeed(FeedBuilder(1700000000)
                     .vehicle({"T1", "bus7", 4u, "S4", Status::StoppedAt, 1700000000, "R1"})
                     .tripUpdate("T2", {{5u, "S5", 1700000300}}, 1700000010)
                     .bytes());
  const ToolRun run = tool({"rt", server.url("/rt/vp.pb?key=SECRET123")});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[0].contains(server.url("/rt/vp.pb")));
  EXPECT_EQ(lines[1], "entity\ttrip_id\troute_id\tvehicle_id\tstop_sequence\tstop_id\tstatus\ttimestamp");
  EXPECT_EQ(lines[2], "v1\tT1\tR1\tbus7\t4\tS4\tSTOPPED_AT\t2023-11-14T22:13:20Z");
  EXPECT_EQ(lines[3], "t2\tT2\t-\t-\t5\tS5\tTRIP_UPDATE(1)\t2023-11-14T22:13:30Z");
  EXPECT_FALSE(run.out.contains("SECRET123"));
}

// The key is also put into the answers' bodies, so a message that quoted the server's reply would
// be caught as well as one that quoted the full address.
TEST(ZirToolRt, UnreadableFeedsFailWithAMessage) {
  FeedServer server;
  for (const Answer& a : {Answer{404, "SECRET123"}, Answer{200, "<html>SECRET123</html>"}}) {
    server.setAnswer(a);
    const ToolRun run = tool({"rt", server.url("/vp?key=SECRET123")});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(server.url("/vp"))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("SECRET123")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
  EXPECT_EQ(tool({"rt"}).code, 2);
}
