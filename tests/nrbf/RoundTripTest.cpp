// Our writer and reader against each other: every graph reads back to the same values and identity,
// and writing what was read gives the same bytes.
#include <gtest/gtest.h>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "tests/nrbf/Cases.h"
#include "tests/nrbf/Print.h"

namespace nrbf_test {
namespace {

using engine::nrbf::Read;
using engine::nrbf::Write;

template <class R>
void ExpectRoundTrip(const std::shared_ptr<R>& graph) {
    const std::vector<uint8_t> bytes = Write(*graph);
    auto back = Read<R>(bytes);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(Printer::Print(*back.value), Printer::Print(*graph));
    EXPECT_EQ(Write(*back.value), bytes);
}

TEST(NrbfRoundTrip, EveryCaseReadsBackToTheSameGraphAndBytes) {
    ExpectRoundTrip(FirstRunSave());
    ExpectRoundTrip(FullSave());
    ExpectRoundTrip(DecorCase());
    ExpectRoundTrip(MiscCase());
}

TEST(NrbfRoundTrip, SharedRecordsStayOneObject) {
    auto back = Read<PlayerSave>(Write(*FullSave()));
    ASSERT_TRUE(back) << back.error;
    const auto& single = *back.value->singleData;
    EXPECT_EQ(single.curRevenge, (*single.revengeLists)[0]);
    EXPECT_EQ(back.value->walletData->bring_1, back.value->walletData->bring_3);
    EXPECT_NE(back.value->walletData->bring_1, back.value->walletData->bring_2);
}

TEST(NrbfRoundTrip, AbsentAndEmptyStringsStayApart) {
    auto back = Read<PlayerSave>(Write(*FullSave()));
    ASSERT_TRUE(back) << back.error;
    const auto& rivals = *back.value->singleData->revengeLists;
    EXPECT_EQ(rivals[0]->userLogo, std::optional<std::string>(""));
    EXPECT_EQ(rivals[2]->userName, std::nullopt);
}

// A name that came in broken (say from a server) must not make the whole save unreadable.
TEST(NrbfRoundTrip, InvalidUtf8IsWrittenAsReplacementCharacters) {
    Rival rival;
    rival.userName = std::string("A\xC3(\xFF", 4);
    rival.userLogo = "ok";
    auto back = Read<Rival>(Write(rival));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.value->userName, std::optional<std::string>("A\xEF\xBF\xBD(\xEF\xBF\xBD"));
    EXPECT_EQ(back.value->userLogo, std::optional<std::string>("ok"));
}

// Lists and dictionaries keep what the file says about them, so an unchanged save writes the same bytes.
TEST(NrbfRoundTrip, ListsAndDictionariesKeepCapacityAndVersionFromTheFile) {
    auto misc = MiscCase();
    // Without removed slots: a dictionary read from a file has none (as in .NET), so the next insert
    // lands in the same slot only when the original had none either.
    misc->many = std::make_shared<engine::nrbf::Dictionary<int32_t, int32_t>>();
    for (int i = 0; i < 7; ++i) misc->many->Set(i, i);
    auto back = Read<Misc>(Write(*misc));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.value->slots->Capacity(), 300);
    EXPECT_EQ(back.value->slots->Version(), misc->slots->Version());
    EXPECT_EQ(back.value->many->HashSize(), misc->many->HashSize());
    // Growth goes on from there as .NET's would.
    back.value->longList->Add(1);
    misc->longList->Add(1);
    EXPECT_EQ(back.value->longList->Capacity(), misc->longList->Capacity());
    back.value->many->Set(1000, 1);  // the eighth entry grows the table from 7 to 17 buckets
    misc->many->Set(1000, 1);
    EXPECT_EQ(back.value->many->HashSize(), 17);
    EXPECT_EQ(Write(*back.value), Write(*misc));
}

}  // namespace
}  // namespace nrbf_test
