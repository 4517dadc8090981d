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

}  // namespace
}  // namespace nrbf_test
