// SpillList as a container of its own: its first items kept as objects
// within a budget shared with other lists, the rest as records in a
// RecordFile, items the codec refuses set aside in their place, walks in
// order (forEach, first()/next()), append in each of its ways, records
// that cannot be read back, clear. Then RecordFile alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RecordFile.h"
#include "SpillList.h"

namespace {

// An item whose record has a length of its own (the label's).
struct Item {
    int value;
    std::string label;
    bool exotic = false;   // the codec refuses it
};

// What the test codec is told to do, shared by the lists that use it.
struct CodecRules {
    int unreadable = -1;   // the value whose record decodes as null
    int encoded = 0;       // calls that wrote a record
    int decoded = 0;
};

class ItemCodec {
public:
    explicit ItemCodec(CodecRules* rules = nullptr) : rules_(rules) {}

    bool encode(const Item& item, std::vector<unsigned char>& record)
    {
        if (item.exotic)
            return false;
        put(record, static_cast<std::uint32_t>(item.value));
        put(record, static_cast<std::uint32_t>(item.label.size()));
        record.insert(record.end(), item.label.begin(), item.label.end());
        if (rules_)
            ++rules_->encoded;
        return true;
    }

    std::unique_ptr<Item> decode(RecordFile& file)
    {
        std::uint32_t value = 0, length = 0;
        if (!file.get(&value, sizeof value) || !file.get(&length, sizeof length))
            return nullptr;
        std::unique_ptr<Item> item(new Item{static_cast<int>(value), std::string(length, '\0')});
        if (length > 0 && !file.get(&item->label[0], length))
            return nullptr;
        if (rules_) {
            ++rules_->decoded;
            if (item->value == rules_->unreadable)
                return nullptr;
        }
        return item;
    }

private:
    CodecRules* rules_;

    static void put(std::vector<unsigned char>& out, std::uint32_t v)
    {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(&v);
        out.insert(out.end(), b, b + sizeof v);
    }
};

using List = SpillList<Item, ItemCodec>;

std::unique_ptr<Item> item(int value, bool exotic = false)
{
    return std::unique_ptr<Item>(
        new Item{value, std::string(static_cast<size_t>(value % 7), 'a' + value % 26), exotic});
}

// The values a forEach meets, -1000 when it reports records it could not read.
std::vector<int> values(List& list)
{
    std::vector<int> seen;
    if (!list.forEach([&](Item& i) {
            seen.push_back(i.value);
            EXPECT_EQ(i.label, std::string(static_cast<size_t>(i.value % 7), 'a' + i.value % 26));
        }))
        seen.push_back(-1000);
    return seen;
}

// The values a first()/next() walk meets, -1000 when it failed.
std::vector<int> stepped(List& list)
{
    std::vector<int> seen;
    for (Item* i = list.first(); i; i = list.next())
        seen.push_back(i->value);
    if (list.failed())
        seen.push_back(-1000);
    return seen;
}

std::vector<int> range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i < to; ++i)
        v.push_back(i);
    return v;
}

// ---------------------------------------------------------------------------
// Objects, then records

TEST(SpillList, ObjectsUpToTheBudgetThenRecords)
{
    for (std::size_t buffer :
         {std::size_t(1), std::size_t(5), std::size_t(64), RecordFile::BufferBytes}) {
        SCOPED_TRACE(buffer);
        SpillBudget budget(3);
        List list(budget, ItemCodec(), buffer);
        EXPECT_TRUE(list.empty());
        std::vector<Item*> kept;
        for (int i = 0; i < 40; ++i) {
            Item* added = list.add(item(i));
            // What add returns is the item, written out or not, until the next add.
            ASSERT_NE(added, nullptr);
            EXPECT_EQ(added->value, i);
            if (i < 3)
                kept.push_back(added);
        }
        EXPECT_EQ(list.size(), 40);
        EXPECT_EQ(list.objects(), 3);
        EXPECT_EQ(list.records(), 37);
        EXPECT_EQ(budget.used, 3);
        EXPECT_EQ(values(list), range(0, 40));
        // Walked again: the records are read from the start each time.
        EXPECT_EQ(values(list), range(0, 40));
        EXPECT_EQ(stepped(list), range(0, 40));
        // The objects are the items handed in.
        std::vector<Item*> firstThree;
        list.forEach([&](Item& i) {
            if (firstThree.size() < 3)
                firstThree.push_back(&i);
        });
        EXPECT_EQ(firstThree, kept);
    }
}

TEST(SpillList, NoBudgetSendsEverythingToRecords)
{
    SpillBudget budget(0);
    List list(budget, ItemCodec());
    for (int i = 0; i < 5; ++i)
        list.add(item(i));
    EXPECT_EQ(list.objects(), 0);
    EXPECT_EQ(list.records(), 5);
    EXPECT_EQ(budget.used, 0);
    EXPECT_EQ(values(list), range(0, 5));
}

TEST(SpillList, NullItemIsNotAdded)
{
    SpillBudget budget(2);
    List list(budget, ItemCodec());
    EXPECT_EQ(list.add(nullptr), nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(budget.used, 0);
}

TEST(SpillList, OnceSpilledItemsKeepGoingToRecords)
{
    // Room freed in the budget later does not bring items back to objects:
    // that would put them before the records.
    SpillBudget budget(2);
    List list(budget, ItemCodec());
    for (int i = 0; i < 4; ++i)
        list.add(item(i));
    budget.limit = 100;
    list.add(item(4));
    EXPECT_EQ(list.objects(), 2);
    EXPECT_EQ(list.records(), 3);
    EXPECT_EQ(values(list), range(0, 5));
}

TEST(SpillList, BudgetSharedBetweenLists)
{
    SpillBudget budget(4);
    List b(budget, ItemCodec());
    {
        List a(budget, ItemCodec());
        for (int i = 0; i < 3; ++i)
            a.add(item(i));
        for (int i = 10; i < 13; ++i)
            b.add(item(i));
        EXPECT_EQ(a.objects(), 3);
        EXPECT_EQ(b.objects(), 1);   // what a left
        EXPECT_EQ(b.records(), 2);
        EXPECT_EQ(budget.used, 4);
        EXPECT_EQ(values(a), range(0, 3));
        EXPECT_EQ(values(b), range(10, 13));
    }
    // a gone: its room is given back.
    EXPECT_EQ(budget.used, 1);
    List c(budget, ItemCodec());
    for (int i = 20; i < 25; ++i)
        c.add(item(i));
    EXPECT_EQ(c.objects(), 3);
    EXPECT_EQ(c.records(), 2);
    EXPECT_EQ(budget.used, 4);
    EXPECT_EQ(values(c), range(20, 25));
}

TEST(SpillList, ClearGivesTheBudgetBack)
{
    SpillBudget budget(3);
    List list(budget, ItemCodec());
    List other(budget, ItemCodec());
    for (int i = 0; i < 6; ++i)
        list.add(item(i, i == 4));
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.records(), 0);
    EXPECT_EQ(budget.used, 0);
    EXPECT_EQ(values(list), std::vector<int>{});
    EXPECT_EQ(stepped(list), std::vector<int>{});
    // Both lists may use the room again, and the cleared one starts over
    // with objects.
    other.add(item(50));
    for (int i = 7; i < 10; ++i)
        list.add(item(i));
    EXPECT_EQ(other.objects(), 1);
    EXPECT_EQ(list.objects(), 2);
    EXPECT_EQ(list.records(), 1);
    EXPECT_EQ(values(list), range(7, 10));
}

// ---------------------------------------------------------------------------
// Items the codec refuses

TEST(SpillList, RefusedItemsAreKeptAsideInTheirPlace)
{
    SpillBudget budget(2);
    List list(budget, ItemCodec(), 16);
    std::vector<Item*> exotic;
    for (int i = 0; i < 12; ++i) {
        std::unique_ptr<Item> made = item(i, i % 3 == 1);
        if (made->exotic)
            exotic.push_back(made.get());
        list.add(std::move(made));
    }
    // The first two are objects whatever the codec thinks of them; then
    // every item counts as a record, set-aside ones too.
    EXPECT_EQ(list.objects(), 2);
    EXPECT_EQ(list.records(), 10);
    EXPECT_EQ(values(list), range(0, 12));
    EXPECT_EQ(stepped(list), range(0, 12));
    // The set-aside items are the objects handed in, alive for the list.
    std::vector<Item*> met;
    list.forEach([&](Item& i) {
        if (i.exotic)
            met.push_back(&i);
    });
    EXPECT_EQ(met, exotic);
    for (Item* e : exotic)
        EXPECT_TRUE(e->exotic);
}

TEST(SpillList, AddReturnsTheItemWhereverItGoes)
{
    SpillBudget budget(1);
    List list(budget, ItemCodec());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        std::unique_ptr<Item> made = item(i, i >= 2);
        Item* const raw = made.get();
        EXPECT_EQ(list.add(std::move(made)), raw);
    }
}

// ---------------------------------------------------------------------------
// The walk one step at a time

TEST(SpillList, StepWalkEndsAndStaysEnded)
{
    SpillBudget budget(2);
    List list(budget, ItemCodec());
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_FALSE(list.failed());
    for (int i = 0; i < 5; ++i)
        list.add(item(i));
    std::vector<int> seen;
    for (Item* i = list.first(); i; i = list.next())
        seen.push_back(i->value);
    EXPECT_EQ(seen, range(0, 5));
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_FALSE(list.failed());
    // next() before any first(): nothing.
    List fresh(budget, ItemCodec());
    fresh.add(item(1));
    EXPECT_EQ(fresh.next(), nullptr);
}

TEST(SpillList, AddingEndsAWalk)
{
    for (int at : {1, 3}) {   // within the objects, within the records
        SCOPED_TRACE(at);
        SpillBudget budget(2);
        List list(budget, ItemCodec());
        for (int i = 0; i < 5; ++i)
            list.add(item(i));
        Item* i = list.first();
        for (int k = 0; k < at; ++k)
            i = list.next();
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->value, at);
        list.add(item(5));
        EXPECT_EQ(list.next(), nullptr);
        EXPECT_FALSE(list.failed());
        // A new walk sees the new item at the end.
        EXPECT_EQ(stepped(list), range(0, 6));
    }
}

TEST(SpillList, ForEachEndsAStepWalk)
{
    SpillBudget budget(1);
    List list(budget, ItemCodec());
    for (int i = 0; i < 4; ++i)
        list.add(item(i));
    list.first();
    list.next();
    EXPECT_EQ(values(list), range(0, 4));
    EXPECT_EQ(list.next(), nullptr);
}

// ---------------------------------------------------------------------------
// Records that cannot be read back

TEST(SpillList, UnreadableRecordsAreReported)
{
    for (int kept : {0, 2}) {
        SCOPED_TRACE(kept);
        CodecRules rules;
        rules.unreadable = 3;
        SpillBudget budget(kept);
        List list(budget, ItemCodec(&rules));
        for (int i = 0; i < 6; ++i)
            list.add(item(i));
        // forEach has seen the items before the bad one, then says false.
        EXPECT_EQ(values(list), (std::vector<int>{0, 1, 2, -1000}));
        // The step walk ends there with failed().
        EXPECT_EQ(stepped(list), (std::vector<int>{0, 1, 2, -1000}));
        EXPECT_EQ(list.next(), nullptr);
        EXPECT_TRUE(list.failed());
        // A new walk starts afresh (and fails at the same place).
        Item* first = list.first();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->value, 0);
        EXPECT_FALSE(list.failed());
        // Adding ends the walk, not as a failure.
        list.add(item(9));
        EXPECT_FALSE(list.failed());
    }
}

// ---------------------------------------------------------------------------
// append

TEST(SpillList, AppendWhileNothingIsSpilledMovesTheObjects)
{
    // This list holds objects only: other's objects follow as they are,
    // and other's records (set-aside ones too) become this list's.
    SpillBudget budget(5);
    List a(budget, ItemCodec(), 8);
    List b(budget, ItemCodec(), 8);
    Item* a0 = a.add(item(0));
    a.add(item(1));
    Item* b2 = b.add(item(2));
    b.add(item(3));
    b.add(item(4));
    b.add(item(5, true));
    b.add(item(6));
    EXPECT_EQ(budget.used, 5);
    ASSERT_TRUE(a.append(b));
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.records(), 0);
    EXPECT_EQ(values(b), std::vector<int>{});
    EXPECT_EQ(a.objects(), 5);
    EXPECT_EQ(a.records(), 2);
    EXPECT_EQ(budget.used, 5);
    EXPECT_EQ(values(a), range(0, 7));
    EXPECT_EQ(stepped(a), range(0, 7));
    std::vector<Item*> objs;
    a.forEach([&](Item& i) { objs.push_back(&i); });
    EXPECT_EQ(objs[0], a0);
    EXPECT_EQ(objs[2], b2);
    // Both go on: a after its records, b from scratch.
    a.add(item(7));
    EXPECT_EQ(values(a), range(0, 8));
    b.add(item(8));
    EXPECT_EQ(values(b), std::vector<int>{8});
}

TEST(SpillList, AppendToAnEmptyList)
{
    SpillBudget budget(1);
    List a(budget, ItemCodec());
    List b(budget, ItemCodec());
    for (int i = 0; i < 4; ++i)
        b.add(item(i, i == 2));
    ASSERT_TRUE(a.append(b));
    EXPECT_EQ(values(a), range(0, 4));
    EXPECT_TRUE(b.empty());
    List none(budget, ItemCodec());
    ASSERT_TRUE(a.append(none));
    EXPECT_EQ(values(a), range(0, 4));
}

TEST(SpillList, AppendAfterThisListSpilledWritesTheOtherObjectsAfter)
{
    // This list has records: other's objects are written after them (their
    // room in the budget given back), then other's plain records follow.
    for (std::size_t buffer : {std::size_t(3), RecordFile::BufferBytes}) {
        SCOPED_TRACE(buffer);
        CodecRules rules;
        SpillBudget budget(3);
        List b(budget, ItemCodec(&rules), buffer);
        List a(budget, ItemCodec(&rules), buffer);
        b.add(item(10));
        b.add(item(11, true));   // refused, but an object while there is room
        for (int i = 0; i < 4; ++i)
            a.add(item(i));   // one object, three records
        b.add(item(12));
        b.add(item(13));
        EXPECT_EQ(b.objects(), 2);
        EXPECT_EQ(a.objects(), 1);
        EXPECT_EQ(budget.used, 3);
        ASSERT_TRUE(a.append(b));
        EXPECT_TRUE(b.empty());
        EXPECT_EQ(budget.used, 1);
        EXPECT_EQ(a.objects(), 1);
        EXPECT_EQ(a.records(), 7);
        EXPECT_EQ(values(a), (std::vector<int>{0, 1, 2, 3, 10, 11, 12, 13}));
        EXPECT_EQ(stepped(a), (std::vector<int>{0, 1, 2, 3, 10, 11, 12, 13}));
        // The refused object went aside here, in its place.
        int exotic = 0;
        a.forEach([&](Item& i) { exotic += i.exotic; });
        EXPECT_EQ(exotic, 1);
        a.add(item(14));
        EXPECT_EQ(values(a), (std::vector<int>{0, 1, 2, 3, 10, 11, 12, 13, 14}));
    }
}

TEST(SpillList, AppendWhenThisListHoldsSetAsideItems)
{
    SpillBudget budget(0);
    List a(budget, ItemCodec());
    List b(budget, ItemCodec());
    a.add(item(0));
    a.add(item(1, true));
    b.add(item(2));
    b.add(item(3));
    ASSERT_TRUE(a.append(b));
    EXPECT_EQ(values(a), range(0, 4));
    a.add(item(4, true));
    EXPECT_EQ(values(a), range(0, 5));
}

TEST(SpillList, AppendWhenTheOtherHoldsSetAsideItems)
{
    for (int kept : {0, 1, 3}) {
        SCOPED_TRACE(kept);
        SpillBudget budget(kept);
        List a(budget, ItemCodec(), 8);
        List b(budget, ItemCodec(), 8);
        for (int i = 0; i < 4; ++i)
            a.add(item(i, i == 3 && kept == 0));
        std::vector<Item*> exotic;
        for (int i = 10; i < 16; ++i) {
            std::unique_ptr<Item> made = item(i, i % 2 == 1);
            if (made->exotic)
                exotic.push_back(made.get());
            b.add(std::move(made));
        }
        ASSERT_TRUE(a.append(b));
        EXPECT_TRUE(b.empty());
        const std::vector<int> want{0, 1, 2, 3, 10, 11, 12, 13, 14, 15};
        EXPECT_EQ(values(a), want);
        EXPECT_EQ(stepped(a), want);
        std::vector<Item*> met;
        a.forEach([&](Item& i) {
            if (i.value >= 10 && i.exotic)
                met.push_back(&i);
        });
        EXPECT_EQ(met, exotic);
        a.add(item(16, true));
        a.add(item(17));
        EXPECT_EQ(values(a), (std::vector<int>{0, 1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17}));
    }
}

TEST(SpillList, AppendReportsUnreadableRecordsOfTheOther)
{
    // Records of the other list that must be read to be written again (it
    // holds set-aside items) and cannot be: append says false.
    CodecRules rules;
    rules.unreadable = 12;
    SpillBudget budget(0);
    List a(budget, ItemCodec(&rules));
    List b(budget, ItemCodec(&rules));
    a.add(item(0));
    b.add(item(10, true));
    b.add(item(11));
    b.add(item(12));
    EXPECT_FALSE(a.append(b));
}

// ---------------------------------------------------------------------------
// RecordFile

std::vector<unsigned char> bytesOf(const std::string& s)
{
    return std::vector<unsigned char>(s.begin(), s.end());
}

std::string readAll(RecordFile& f, std::size_t n)
{
    std::string s(n, '\0');
    if (!f.startReading() || (n > 0 && !f.get(&s[0], n)))
        return "<unreadable>";
    return s;
}

TEST(RecordFile, RecordsReadBackInOrderWhateverTheBuffer)
{
    for (std::size_t buffer :
         {std::size_t(0), std::size_t(1), std::size_t(4), std::size_t(7), std::size_t(1000)}) {
        SCOPED_TRACE(buffer);
        RecordFile f(buffer);
        EXPECT_TRUE(f.empty());
        std::string all;
        for (int i = 0; i < 50; ++i) {
            const std::string r = std::to_string(i) + std::string(static_cast<size_t>(i % 9), '#');
            const std::vector<unsigned char> b = bytesOf(r);
            f.putRecord(b.data(), b.size());
            all += r;
        }
        EXPECT_EQ(f.records(), 50);
        EXPECT_FALSE(f.inMemory());
        EXPECT_EQ(readAll(f, all.size()), all);
        // Nothing past the last byte.
        char extra;
        EXPECT_FALSE(f.get(&extra, 1));
        // Read again from the start; records added after a reading go at the end.
        EXPECT_EQ(readAll(f, 10), all.substr(0, 10));
        const std::vector<unsigned char> tail = bytesOf("END");
        f.putRecord(tail.data(), tail.size());
        EXPECT_EQ(readAll(f, all.size() + 3), all + "END");
    }
}

TEST(RecordFile, TakeAppendsTheOtherAndEmptiesIt)
{
    for (std::size_t buffer : {std::size_t(2), std::size_t(5), std::size_t(1000)}) {
        SCOPED_TRACE(buffer);
        RecordFile a(buffer), b(buffer);
        const std::vector<unsigned char> x = bytesOf("abcdef"), y = bytesOf("0123456789");
        a.putRecord(x.data(), x.size());
        b.putRecord(y.data(), y.size());
        b.putRecord(x.data(), 3);
        ASSERT_TRUE(a.take(b));
        EXPECT_EQ(a.records(), 3);
        EXPECT_TRUE(b.empty());
        EXPECT_EQ(readAll(a, 19), "abcdef0123456789abc");
        EXPECT_EQ(readAll(b, 0), "");
        // The emptied one can be used again.
        b.putRecord(x.data(), 2);
        EXPECT_EQ(readAll(b, 2), "ab");
        RecordFile none(buffer);
        ASSERT_TRUE(a.take(none));
        EXPECT_EQ(a.records(), 3);
    }
}

}   // namespace
