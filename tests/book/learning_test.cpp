/*
 * Follows learning from the scores of a game to the values stored in the book file. A game runs in
 * a fixed order: ResetBookLearning, then LearnBook for each search, which also notes
 * last_book_choice, then UpdateBookLearning, which writes learn_result to the records if
 * book_learning is set. The tests set these globals by hand in place of a played game. The last
 * test closes the loop by letting the learned values steer the next choice.
 */
#include "book/learning.h"

#include "book/choice.h"
#include "book_fixture.h"
#include "support/search.h"

using Learning = BookTest;

TEST_F(Learning, ValueDependsOnDepthAndRatings) {
    EXPECT_EQ(ComputeLearnValue(40, 14, 0), 4);
    EXPECT_EQ(ComputeLearnValue(-150, 25, 450), -450);
    EXPECT_EQ(ComputeLearnValue(500, 10, 0), 0);
    EXPECT_EQ(ComputeLearnValue(500, 20, 5000), 0);
    // Values far outside the usual range are bounded: even a mate score gives no more than 19 *
    // 600 / 4 = 2850.
    EXPECT_EQ(ComputeLearnValue(MATE, 60, -5000), 19 * 600 / 4);
}

TEST_F(Learning, TheTrendOfTheFirstSearchesDecides) {
    Build(Game("e4"));
    for (const auto& [step, expected] : {std::pair{20, 50}, {-20, -200}, {0, 0}}) {
        ResetBookLearning();
        // LearnBook reads the global counter, so the loop runs on it directly. The falling scores
        // reach -200 at the tenth and deepest search, which is the result, while the same rise
        // earns only 50.
        for (moves_out_of_book = 1; moves_out_of_book <= 12; ++moves_out_of_book) {
            LearnBook(step * moves_out_of_book, moves_out_of_book == 10 ? 20 : 12);
        }
        EXPECT_EQ(learn_result, expected);
    }
}

TEST_F(Learning, TheResultIsSpreadOverTheChoicesAndAveraged) {
    Build(Game("e4 e5 Nf3 Nc6 Bb5"));
    const std::array keys = {Key("e4"), Key("e4 e5 Nf3"), Key("e4 e5 Nf3 Nc6 Bb5")};
    const auto learned_after = [&](Score result) {
        ResetBookLearning();
        for (const BookChoice choice : {BookChoice{keys[0], 1}, {keys[1], 4}, {keys[2], 2}}) {
            last_book_choice = choice;
            LearnBook(0, 0);
        }
        book_learning = true;
        learn_result = result;
        UpdateBookLearning();
        UpdateBookLearning();  // only once a game
        return std::array{Record(keys[0]).learn_value, Record(keys[1]).learn_value,
                          Record(keys[2]).learn_value};
    };
    const std::string fresh = directory.Read("book.bin");
    // The last choice takes the full 3 and the one before it half. The first was a choice of one
    // move and learns nothing.
    EXPECT_THAT(learned_after(LEARN_WIN), testing::ElementsAre(0, 1.5, 3));
    // The book still holds the values of the win. A result of -100 counts as -1, so the last move
    // gets (3 - 1) / 2 = 1 and the one before it (1.5 - 0.5) / 2 = 0.5.
    EXPECT_THAT(learned_after(-100), testing::ElementsAre(0, 0.5, 1));
    ClearLearnedValues();
    EXPECT_TRUE(directory.Read("book.bin") == fresh);
}

TEST_F(Learning, ADamagedClusterIsNeitherReadNorWritten) {
    Build(Game("e4") + Game("d4"));
    const std::string sound = directory.Read("book.bin");
    const HashKey key = Key("e4");
    const auto with_word = [&](std::size_t offset, std::uint32_t word) {
        return std::string(sound).replace(offset, BOOK_WORD_SIZE, EncodeBookWord(word));
    };
    // Both moves start from the same position, so one cluster of two records follows the index. An
    // offset of 8 points back into the index. The count of 3 gets enough zero bytes for a third
    // record, so the file's length does not give it away. The learned value lies 16 bytes in,
    // after the count, the key and the played count with its flags.
    for (const std::string& damaged : {
             sound.substr(0, sound.size() - 1), sound.substr(0, 100),
             with_word(BookSlot(key) * BOOK_WORD_SIZE, 8),
             with_word(BookSlot(key) * BOOK_WORD_SIZE, 0x7FFFFFFF),
             with_word(BOOK_INDEX_SIZE, 0xFFFFFFFF),
             with_word(BOOK_INDEX_SIZE, 3) + std::string(99, '\0'),
             with_word(BOOK_INDEX_SIZE + 16, 0x7FC00000),  // not a number
         }) {
        CloseBooks();
        // Opened for writing, so unchanged bytes show that learning and clearing refused the
        // cluster, not that the file was read-only.
        book_file = OpenBook(directory.Write("book.bin", damaged), FileMode::Update);
        EXPECT_EQ(Record(key).played_count, 0);
        last_book_choice = {key, 2};
        LearnBook(0, 0);
        book_learning = true;
        learn_result = LEARN_LOSS;
        UpdateBookLearning();
        ClearLearnedValues();
        EXPECT_TRUE(directory.Read("book.bin") == damaged);
    }
}

TEST_F(Learning, LossesTurnTheEngineAwayFromALineForGood) {
    PrepareSearch(STANDARD_FEN);
    Build(Game("e4 e5", "*", 3) + Game("d4 d5"));
    const HashKey e4 = Key("e4");
    const auto choose = [] {
        OutputOf([] { ChooseBookMove(WHITE, RootList::Build); });
        return last_book_choice ? last_book_choice->key : 0;
    };
    const auto learn = [](HashKey key, Score result) {
        ResetBookLearning();
        book_learning = true;
        last_book_choice = {key, 2};
        LearnBook(0, 0);
        learn_result = result;
        OutputOf(UpdateBookLearning);
    };

    // A win made e4 the engine's favourite. From now on it loses every game with it.
    learn(e4, LEARN_WIN);
    std::vector<float> values;
    for (int game = 0; game < 30; ++game) {
        if (choose() != e4) continue;
        learn(e4, LEARN_LOSS);
        values.push_back(Record(e4).learn_value);
    }
    // The first loss averages the 3 of the win with -3 to 0. A value of 0 counts as nothing
    // learned, so the second loss is stored as the full -3, and e4 is not chosen again.
    EXPECT_THAT(values, testing::ElementsAre(0, -3));

    // Reopening makes the choices below depend on what reached the disk.
    CloseBooks();
    OpenBooks();
    for (int game = 0; game < 30; ++game) EXPECT_EQ(choose(), Key("d4"));
}
