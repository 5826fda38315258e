/*
 * Builds books from short PGN texts and checks the file, the builder's report and single records.
 * The fixture makes a scratch directory the current one, so relative names such as book.bin land
 * there and FilesHere can show whether temporary files are left over. After a build the new book
 * is open in book_file, which is where Record looks, while Key replays the moves to find the
 * record's key. One test goes around the builder and gives BookWriter its records directly.
 */
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "book_fixture.h"
#include "platform/process.h"

using testing::HasSubstr;

namespace {

using Builder = BookTest;

auto FilesHere() {
    return std::distance(std::filesystem::directory_iterator("."), {});
}

}  // namespace

TEST_F(Builder, WritesTheExactLayout) {
    Build(Game("1. e4!", "1-0") + Game("1. e4", "0-1"));
    const HashKey before = root_block.position.hash_key;
    PlayMoves("e4");
    // The top 16 bits come from the position before the move and the other 48 from the position
    // after it. All moves of one position therefore share the top 15 bits, which choose the
    // cluster.
    const HashKey key = before >> 48 << 48 | root_block.position.hash_key << 16 >> 16;

    // The index has 32768 entries of 4 bytes, all FF where there is no cluster. The one used entry
    // holds 131072, low byte first: the cluster follows the index directly. The explicit lengths
    // are needed because the literals contain zero bytes.
    std::string expected(131072, '\xFF');
    expected.replace(4 * (key >> 49), 4, "\0\0\2\0", 4).append("\1\0\0\0", 4);
    for (int byte = 0; byte < 8; ++byte) expected += static_cast<char>(key >> 8 * byte);
    expected.append("\2\0\0\xA8\0\0\0\0\1\0\x17\0", 12);
    EXPECT_TRUE(directory.Read("book.bin") == expected);
}

TEST_F(Builder, FiltersAndCounts) {
    const std::string output =
        Build(Game("e4 e5 Nf3 Nc6 1-0", "1-0", 2) + Game("e4 c5", "1/2-1/2") +
                  Game("d4\nKx9 d5 c4", "*") + Game("d4 *"),
              {"book.bin", "", 2, {2, 0.5}});
    EXPECT_THAT(output, HasSubstr("ERROR!  move 1: Kx9 is illegal (line 13)\n"));
    EXPECT_THAT(output, HasSubstr("parsed 8 moves (5 games).\nfound 1 errors during parsing.\n"
                                  "discarded 4 moves (maxply=2).\n"
                                  "discarded 1 moves (minplayed=2).\n"
                                  "discarded 1 moves (win/lose=50.0%).\n"
                                  "book contains 2 unique positions.\n"
                                  "deepest book line was 2 plies.\n"));
    EXPECT_EQ(Record(Key("e4")).played_count, 3);
    EXPECT_EQ(Record(Key("e4")).status_flags, WHITE_WON | DRAWN);
}

TEST_F(Builder, EachGameHasItsOwnStartAndResult) {
    const std::string fen = "4k3/4p3/8/8/8/8/8/4K3 b - - 0 1";
    const std::string output = Build("[FEN \"" + fen + "\"]\n" + Game("1... e5", "0-1") +
                                     "[FEN \"8/8 w\"]\nc4\n[Event \"\"]\nd4\n[Event \"\"]\nend a3");
    EXPECT_THAT(output, HasSubstr("parsed 2 moves (3 games).\nfound 1 errors"));
    EXPECT_EQ(Record(Key("e5", fen)).status_flags, BLACK_WON);
    // This game has no Result tag and gets both flags. Had the 0-1 of the first game carried over,
    // BLACK_WON would stand alone.
    EXPECT_EQ(Record(Key("d4")).status_flags, BLACK_WON | WHITE_WON);
}

TEST_F(Builder, ASelectionBookHoldsPercentages) {
    Build(Game("e4 {play 33} e5") + Game("e4 {play 20} d5 {play 130} c4 {play -5}"),
          {"books.bin", "", 9});
    // 33 | 20 is 53, so the second game adds to the first one's share instead of replacing it.
    // Below, 130 is limited to 100, and both -5 and a missing percentage give 0.
    EXPECT_EQ(Record(Key("e4")).played_count, 33 | 20);
    EXPECT_EQ(Record(Key("e4 e5")).played_count, 0);
    EXPECT_EQ(Record(Key("e4 d5")).played_count, 100);
    EXPECT_EQ(Record(Key("e4 d5 c4")).played_count, 0);
}

TEST_F(Builder, ReadsAPublishedCollectionOfOpenings) {
    const std::string eco = ReadWholeFile(VANTOR_ECO_PGN);
    if (eco.empty()) GTEST_SKIP() << "pgn-extract is not installed";
    const std::string output = Build(eco, {"book.bin", "", 60});
    EXPECT_THAT(output, HasSubstr(" moves (2014 games).\nfound 0 errors during parsing.\n"));
    EXPECT_GT(Record(Key("e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6")).played_count, 0);
}

TEST_F(Builder, TheNumberOfRunsDoesNotMatter) {
    const std::string pgn = ReadWholeFile(DataFile("openings.pgn"));
    directory.Write("sort.2", "not ours");
    EXPECT_THAT(Build(pgn), HasSubstr("found 0 errors"));
    // The last value of the recipe splits the sorting into many runs. The result must be the same
    // byte for byte, and the user's own sort.2 must survive although run files are written beside
    // it.
    EXPECT_THAT(Build(pgn, {"mybook.bin", "", 99, {}, 9}), HasSubstr("sorted files (13"));
    EXPECT_TRUE(directory.Read("book.bin") == directory.Read("mybook.bin"));
    EXPECT_EQ(directory.Read("sort.2"), "not ours");
    EXPECT_EQ(FilesHere(), 4);
}

TEST_F(Builder, AFailureLeavesTheOldBookInUse) {
    Build(Game("e4"));
    const std::string old_book = directory.Read("book.bin");
    EXPECT_THAT(Build("[Event \"\"] *"), HasSubstr("ERROR - empty input PGN file"));
#ifndef _WIN32
    // Too little room for a run file, and then for the book.
    PrepareProcess();
    for (const rlim_t room : {1000, 100'000}) {
        // Written while the usual limit holds, since the text is about 3000 bytes and would not
        // fit into 1000 itself. With 100,000 bytes the run file fits, but the index of the book
        // alone needs 131072.
        directory.Write("games.pgn", Game("d4 d5", "*", 100));
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        // Only the soft limit is lowered; the hard one stays, so the process may raise the soft
        // one again afterwards.
        const rlimit tight{room, usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
        const std::string output = OutputOf([] { BuildBook({"book.bin", "games.pgn", 9}); });
        setrlimit(RLIMIT_FSIZE, &usual);
        EXPECT_THAT(output, testing::EndsWith("write failed, disk probably full.\n"));
    }
#endif
    EXPECT_TRUE(directory.Read("book.bin") == old_book);
    EXPECT_EQ(Record(Key("e4")).played_count, 1);
    EXPECT_EQ(FilesHere(), 2);
}

TEST_F(Builder, CountsAndClustersStayWithinTheFormat) {
    File file = OpenFile("book.bin", FileMode::CreateNew);
    BookWriter writer(file.get(), BookWriter::Kind::Main, {});
    SortRecord record{};
    // The keys run up to and including MAX_CLUSTER_RECORDS, one more than a cluster holds, and are
    // small enough to fall into cluster 0 together.
    for (HashKey key = 0; key <= MAX_CLUSTER_RECORDS; ++key) {
        record.set_key(key);
        writer.Add(record);
    }
    // The last key is now added MAX_PLAYED_COUNT + 1 times in all. Its count must stop at the
    // maximum without spilling into the flags, and its record must stay while one that was played
    // once gives way.
    for (int i = 0; i < MAX_PLAYED_COUNT; ++i) writer.Add(record);
    ASSERT_TRUE(writer.Finish());

    const BookCluster cluster = ReadBookCluster(file.get(), 0);
    ASSERT_EQ(cluster.records.size(), MAX_CLUSTER_RECORDS);
    EXPECT_EQ(cluster.records.front().position_key, 0U);
    EXPECT_EQ(cluster.records.back().played_count, MAX_PLAYED_COUNT);
    EXPECT_EQ(cluster.records.back().status_flags, 0U);
}
