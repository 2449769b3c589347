// The head of the last record of a file whose last line has no line end:
// looking for more text at the end of the input may move the block the scan
// reads from, and the line is then read where the block now stands.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "SequenceGB.h"
#include "SequenceGFX.h"

namespace {

const std::string First = "LOCUS       A 10 bp\nORIGIN\n        1 acgtacgtac\n//\n";

struct EndCase {
    const char* name;
    std::string last;   // the text of the file after the first record
    std::string head;   // the name the last record's head tells
};

const EndCase Cases[] = {
    {"a LOCUS line alone", "LOCUS       B", "B"},
    {"a LOCUS line with a length", "LOCUS       B 12 bp", "B"},
    {"a CR at the end", "LOCUS       B 12 bp\r", "B"},
    {"a LOCUS line, then a line without end", "LOCUS       B 12 bp\nACCESSION   X1", "B"},
};

}   // namespace

TEST(RecordHeadAtEnd, EveryRecordInTurn)
{
    for (const EndCase& c : Cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(First + c.last);
        SequenceGFX first, second;
        SequenceGB gb;
        gb.setSequence(&first);
        ASSERT_TRUE(gb.nextRecord(in, true));
        EXPECT_EQ("A", gb.recordHead(in).name);
        ASSERT_EQ(0, gb.readSequence(in));
        gb.setSequence(&second);
        ASSERT_TRUE(gb.nextRecord(in, true));
        EXPECT_EQ(c.head, gb.recordHead(in).name);
    }
}

TEST(RecordHeadAtEnd, FoundByName)
{
    for (const EndCase& c : Cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(First + c.last);
        SequenceGFX seq;
        SequenceGB gb;
        gb.setSequence(&seq);
        long count = 0;
        EXPECT_TRUE(gb.seekRecord(in, c.head, count));
        EXPECT_EQ(2, count);
    }
}
