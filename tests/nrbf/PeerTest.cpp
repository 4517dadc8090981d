// Our writer and reader against the .NET binary formatter (mono): mono reads our files strictly and
// prints the same values; we read mono's files to the same values; and we write the same bytes as
// mono for the same graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "tests/nrbf/Cases.h"
#include "tests/nrbf/MonoPeer.h"
#include "tests/nrbf/Print.h"

namespace nrbf_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct Case {
    std::string name;
    std::function<Bytes()> write;                        // our bytes for the graph
    std::string expected;                                // its print
    std::function<std::string(const Bytes&)> readPrint;  // read with our reader: print or "ERROR: ..."
    std::function<Bytes(const Bytes&)> rewrite;          // read and write again
};

template <class R>
Case MakeCase(std::string name, std::function<std::shared_ptr<R>()> build) {
    auto graph = build();
    return Case{std::move(name), [graph] { return engine::nrbf::Write(*graph); }, Printer::Print(*graph),
                [](const Bytes& b) {
                    auto r = engine::nrbf::Read<R>(b);
                    return r ? Printer::Print(*r.value) : "ERROR: " + r.error;
                },
                [](const Bytes& b) {
                    auto r = engine::nrbf::Read<R>(b);
                    return r ? engine::nrbf::Write(*r.value) : Bytes{};
                }};
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        MakeCase<PlayerSave>("first_run", FirstRunSave),
        MakeCase<PlayerSave>("full", FullSave),
        MakeCase<DecorSave>("decor", DecorCase),
        MakeCase<Misc>("misc", MiscCase),
    };
    return cases;
}

Bytes Load(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
void Save(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
std::string LoadText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class NrbfPeer : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("tilehaven_nrbf_peer_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_ / "mono");
        monoWrote_ = Run({"write", (dir_ / "mono").string()}, nullptr);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    void SetUp() override {
#ifndef TILEHAVEN_NRBF_PEER
        FAIL() << "mono or mcs was not found when the build was configured";
#endif
        ASSERT_TRUE(monoWrote_) << "the mono peer could not write its files";
    }

    // Runs the peer; returns whether it exited with 0, its output in *out.
    static bool Run(const std::vector<std::string>& args, std::string* out) {
#ifdef TILEHAVEN_NRBF_PEER
        return RunMonoPeer(TILEHAVEN_MONO, TILEHAVEN_NRBF_PEER, args, out);
#else
        (void)args;
        (void)out;
        return false;
#endif
    }

    // Has mono read the files; returns each file's print by file name.
    static std::map<std::string, std::string> MonoReads(const std::vector<fs::path>& files) {
        std::vector<std::string> args = {"read"};
        for (const auto& f : files) args.push_back(f.string());
        std::string out;
        EXPECT_TRUE(Run(args, &out)) << out;
        return SplitPrints(out);
    }

    static fs::path MonoFile(const Case& c, const char* ext) {
        return dir_ / "mono" / (c.name + ext);
    }

    static inline fs::path dir_;
    static inline bool monoWrote_ = false;
};

TEST_F(NrbfPeer, MonoReadsEveryFileWeWriteToTheSameValues) {
    std::vector<fs::path> files;
    for (const auto& c : Cases()) {
        files.push_back(dir_ / ("ours_" + c.name + ".bin"));
        Save(files.back(), c.write());
    }
    auto prints = MonoReads(files);
    for (const auto& c : Cases()) EXPECT_EQ(prints["ours_" + c.name + ".bin"], c.expected) << c.name;
}

TEST_F(NrbfPeer, WeReadEveryFileMonoWritesToTheSameValues) {
    for (const auto& c : Cases()) {
        EXPECT_EQ(c.readPrint(Load(MonoFile(c, ".bin"))), LoadText(MonoFile(c, ".txt"))) << c.name;
        // Both sides built the graph the same way, so the prints agree too.
        EXPECT_EQ(c.expected, LoadText(MonoFile(c, ".txt"))) << c.name;
    }
}

TEST_F(NrbfPeer, WeWriteTheSameBytesAsMono) {
    for (const auto& c : Cases()) {
        const Bytes mono = Load(MonoFile(c, ".bin"));
        EXPECT_EQ(c.write(), mono) << c.name << ": our graph";
        EXPECT_EQ(c.rewrite(mono), mono) << c.name << ": mono's file read and written again";
    }
}

// Records that claim to be a Slot but whose members do not match it.
template <int Variant>
struct FakeSlot {
    static constexpr std::string_view kNrbfClass = "Slot";
    int32_t num = 1;
    int64_t wide = 2;
    bool isUnLock = false;
    bool isUnlimit = false;
    engine::nrbf::DateTimeValue unlimitTime;
    int32_t continueCount = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v(Variant == 0 ? "numb" : "num", s.num);  // 0: misnamed
        if constexpr (Variant == 1)
            v("isUnLock", s.wide);  // 1: mistyped
        else
            v("isUnLock", s.isUnLock);
        v("isUnlimit", s.isUnlimit);
        v("unlimitTime", s.unlimitTime);
        if constexpr (Variant != 2) v("continueCount", s.continueCount);  // 2: missing
        if constexpr (Variant == 3) v("extra", s.num);                    // 3: extra
    }
};

// The peer's check has teeth: a misnamed, mistyped, missing or extra member is refused, not read as 0.
TEST_F(NrbfPeer, MonoRefusesRecordsWhoseMembersDoNotMatch) {
    std::vector<fs::path> files;
    const std::vector<Bytes> fakes = {engine::nrbf::Write(FakeSlot<0>{}), engine::nrbf::Write(FakeSlot<1>{}),
                                      engine::nrbf::Write(FakeSlot<2>{}), engine::nrbf::Write(FakeSlot<3>{})};
    for (size_t i = 0; i < fakes.size(); ++i) {
        files.push_back(dir_ / ("fake" + std::to_string(i) + ".bin"));
        Save(files.back(), fakes[i]);
    }
    files.push_back(dir_ / "slot.bin");
    Save(files.back(), engine::nrbf::Write(Slot{}));
    auto prints = MonoReads(files);
    for (size_t i = 0; i < fakes.size(); ++i) {
        const std::string& p = prints["fake" + std::to_string(i) + ".bin"];
        EXPECT_EQ(p.rfind("ERROR:", 0), 0u) << "variant " << i << ": " << p;
    }
    EXPECT_EQ(prints["slot.bin"], Printer::Print(Slot{}));
}

}  // namespace
}  // namespace nrbf_test
