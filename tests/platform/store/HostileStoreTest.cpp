// Store files in places a player's machine can put them: read-only, in a
// read-only folder, with a key file that is a link or someone else's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "support/OthersCanReach.h"

#include <filesystem>
#include <functional>

#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"
#include "platform/store/StoreTestDir.h"

using namespace platform;

namespace {

// Serves as both the user and the group number when rights are dropped, and as the foreign owner
// of a key file.
constexpr uid_t kNobody = 65534;

// Runs `body` in a child process that cannot write what root made read-only
// (as "nobody" when the tests run as root); its exit code comes back.
int AsUnprivileged(const std::function<int()>& body) {
    // Rights are dropped in a child because a process that gives up root this way cannot take it
    // back for the remaining tests.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first: once the user is no longer root, setgid would be refused. Code 99
        // keeps a failed drop apart from the body's own codes.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code and gives -1, which no expected result matches.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

mode_t ModeOf(const std::string& path) {
    // lstat looks at the link itself, so a symbolic link is not mistaken for the regular file it
    // points to. A missing path gives 0, which is no file type at all.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

}  // namespace

TEST(HostileStoreTest, AReadOnlyStoreLoadsItsProgressAndSaysSo) {
    struct Case {
        const char* what;
        bool folderReadOnly;
    };
    // The two cases differ in the folder: in a writable one SQLite could still create files beside
    // the database, in the other it cannot.
    for (const Case c : {Case{"read-only file", false}, Case{"read-only file in a read-only folder", true}}) {
        const std::string dir = FreshTestDir() + "/" + (c.folderReadOnly ? "ro-folder" : "rw-folder");
        std::filesystem::create_directories(dir);
        // When root runs the tests, the child becomes another user and must be able to pass
        // through the folders above, or its failure would say nothing about the store.
        if (::geteuid() == 0 && !OthersCanReach(dir)) GTEST_SKIP() << "a user without rights cannot reach " << dir;
        const std::string path = dir + "/store.db";
        {
            // The inner block closes this store before the modes change, so the child opens a
            // finished file that no connection holds.
            auto store = KeyValueStore::Open(path);
            store->SetInt("PlayerMoney", 777);
            ASSERT_TRUE(store->Commit());
        }
        ::chmod(path.c_str(), 0444);
        ::chmod(dir.c_str(), c.folderReadOnly ? 0555 : 0777);
        // Taken after the store has closed, so any later difference comes from the read-only run.
        const std::string before = ReadBytes(path);
        // 0: loaded and read-only; other codes say what went wrong.
        const int code = AsUnprivileged([&] {
            // The log is caught inside the child, whose memory the parent cannot see; the findings
            // travel back as the exit code.
            LogCatcher log;
            auto store = KeyValueStore::Open(path);
            if (store->GetInt("PlayerMoney") != 777) return 1;
            if (!store->IsReadOnly()) return 2;
            // The write changes the value in memory only. The byte comparison after the child ends
            // proves that neither this commit nor closing the store reached the file.
            store->SetInt("PlayerMoney", 5);  // this run may play; nothing lands
            store->Commit();
            bool said = false;
            for (const std::string& line : log.At(LogLevel::Error))
                said = said || line.find("changes will not be saved") != std::string::npos;
            return said ? 0 : 3;
        });
        EXPECT_EQ(code, 0) << c.what;
        EXPECT_EQ(ReadBytes(path), before) << c.what << ": the file is untouched";
        ::chmod(dir.c_str(), 0755);
    }
}

// Plants something unsuitable at the key file's path before the stores open, then checks that the
// secure store still works, that the planted thing was moved rather than altered, and that a
// private key file took its place.
TEST(HostileStoreTest, AKeyFileThatIsNotOursIsMovedAsideNeverChanged) {
    struct Case {
        const char* what;
        std::function<void(const std::string& key, const std::string& foreign)> make;
        // Giving a file to another user takes root, so that case is passed over in ordinary runs.
        bool needsRoot;
    };
    // Each case traps a careless open differently: a link leads writes and mode changes to its
    // target, a folder cannot be read as a file, and a fifo blocks a reader until a writer comes.
    const Case cases[] = {
        {"a link to another file",
         [](const std::string& key, const std::string& foreign) {
             // A failed ASSERT inside these lambdas ends the lambda alone; the checks after it
             // still run.
             ASSERT_EQ(::symlink(foreign.c_str(), key.c_str()), 0);
         },
         false},
        {"a folder", [](const std::string& key, const std::string&) { std::filesystem::create_directory(key); }, false},
        {"a fifo", [](const std::string& key, const std::string&) { ASSERT_EQ(::mkfifo(key.c_str(), 0644), 0); },
         false},
        {"another user's file",
         [](const std::string& key, const std::string&) {
             WriteBytes(key, std::string(64, 'a') + "\n");
             ::chmod(key.c_str(), 0644);
             ASSERT_EQ(::chown(key.c_str(), kNobody, kNobody), 0);
         },
         true},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && ::geteuid() != 0) continue;
        const std::string dir = FreshTestDir();
        const std::string path = dir + "/store.db", key = path + ".key", foreign = dir + "/foreign.txt";
        WriteBytes(foreign, "someone else's\n");
        ::chmod(foreign.c_str(), 0644);
        // Must come before the stores open, since they look for the key beside the database.
        c.make(key, foreign);
        LogCatcher log;
        auto store = KeyValueStore::Open(path);
        auto secure = SecureStore::Open(*store, StoreOptions{});
        secure->SetInt("Money", 5);
        EXPECT_TRUE(secure->Verify("Money")) << c.what;
        // The foreign file starts at 0644 and a new key gets 0600, so a mode change that followed
        // the link would show here.
        EXPECT_EQ(ModeOf(foreign) & 0777, 0644u) << c.what << ": the other file keeps its mode";
        EXPECT_EQ(ReadBytes(foreign), "someone else's\n") << c.what;
        // The mode comes from the path itself, so a link left in place would fail even if its
        // target were a regular file.
        EXPECT_TRUE(S_ISREG(ModeOf(key))) << c.what << ": a new key file of our own";
        EXPECT_EQ(ModeOf(key) & 0777, 0600u) << c.what;
        bool logged = false;
        // Both phrases must stand in the same line, tying the reason to the place the old file
        // went.
        for (const std::string& line : log.At(LogLevel::Error))
            logged = logged || (line.find("not a regular file of this user") != std::string::npos &&
                                line.find("moved it to") != std::string::npos);
        EXPECT_TRUE(logged) << c.what;
        // Counts names that begin with the prefix; exactly one means the old entry was neither
        // deleted nor moved twice.
        size_t asides = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            asides += entry.path().filename().string().find("store.db.key.corrupt-") == 0;
        EXPECT_EQ(asides, 1u) << c.what << ": the old one is kept, moved aside";
    }
}
