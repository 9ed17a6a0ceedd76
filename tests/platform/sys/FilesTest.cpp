/*
 * Checks the app's folders, the file primitives beneath them and the lookup of bundled resources,
 * using real files under a temporary folder. The home tests look at permission bits as well as
 * paths, since the home must stay closed to other users. The bundle tests build a small resource
 * tree first and point the bundle at it, so results depend on file names there and not on the
 * installed resources.
 */
#include <sys/stat.h>

#include <cstdlib>

#include "support/PlatformTest.h"
#include "sys/AppDirectories.h"
#include "sys/Bundle.h"
#include "sys/FileManager.h"

namespace {

namespace fs = std::filesystem;
using ravo::test::PlatformTest;
using sys::FileManager;

class FilesTest : public PlatformTest {};

TEST_F(FilesTest, HomeHoldsDocumentsPreferencesAndAPrivateKeychainFolder) {
    EXPECT_EQ(sys::AppDirectories::home(), home());
    EXPECT_EQ(sys::AppDirectories::documents(), home() / "Documents");
    EXPECT_TRUE(FileManager::isDirectory(home() / "Documents"));
    EXPECT_TRUE(FileManager::isDirectory(sys::AppDirectories::preferences()));
    // The cache folder is the app's to create.
    EXPECT_EQ(sys::AppDirectories::documentsCache(), home() / "Documents" / "Cache");
    EXPECT_FALSE(FileManager::fileExists(sys::AppDirectories::documentsCache()));
    struct stat info {};
    // The mode below means something only if this call succeeded, so a failure stops the test.
    ASSERT_EQ(::stat(sys::AppDirectories::keychain().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// The home is the user's alone: what it makes is owner-only, and what an older version left
// readable by others loses those rights at start; links are left as they are.
TEST_F(FilesTest, TheHomeIsTheUsersAlone) {
    // Reads the entry itself without following a link, and drops the bits outside the nine read,
    // write and execute ones.
    auto mode = [](const fs::path& path) { return fs::symlink_status(path).permissions() & fs::perms::all; };
    EXPECT_EQ(mode(sys::AppDirectories::documents()), fs::perms(0700));
    const fs::path file = sys::AppDirectories::preferences() / "made.plist";
    ASSERT_TRUE(FileManager::writeAtomically(file, "x"));
    // No mode was passed, so this is the default of an atomic write.
    EXPECT_EQ(mode(file), fs::perms(0600));

    const fs::path old = home() / "Documents" / "Cache" / "old";
    ASSERT_TRUE(FileManager::createDirectory(old));
    ASSERT_TRUE(FileManager::writeAtomically(old / "picture", "x", fs::perms(0644)));
    ASSERT_TRUE(FileManager::writeAtomically(home() / "store.sqlite", "x", fs::perms(0664)));
    // Widened by hand because createDirectory makes folders owner-only; without this there would
    // be nothing for secureHome to tighten.
    fs::permissions(old, fs::perms(0755));
    fs::permissions(home(), fs::perms(0755));
    const fs::path outside = tempDir() / "outside";
    // Lies outside the home and is reached only through the link. Following the link would turn
    // its mode into 0600, which the last check would catch.
    ASSERT_TRUE(FileManager::writeAtomically(outside, "x", fs::perms(0644)));
    fs::create_symlink(outside, home() / "link");
    // Folders end at 0700 and files at 0600: the owner's rights stay, while those of group and
    // others go, as from 0755 and 0664.
    sys::AppDirectories::secureHome();
    EXPECT_EQ(mode(home()), fs::perms(0700));
    EXPECT_EQ(mode(old), fs::perms(0700));
    EXPECT_EQ(mode(old / "picture"), fs::perms(0600));
    EXPECT_EQ(mode(home() / "store.sqlite"), fs::perms(0600));
    EXPECT_EQ(mode(outside), fs::perms(0644));
}

TEST_F(FilesTest, HomeComesFromTheEnvironmentWhenNotSet) {
    ::setenv("RAVO_HOME", (tempDir() / "elsewhere").c_str(), 1);
    // Drops the home set for the test, so the next question falls through to the environment
    // variable, or to the default once that is unset.
    sys::AppDirectories::resetHome();
    EXPECT_EQ(sys::AppDirectories::home(), tempDir() / "elsewhere");
    ::unsetenv("RAVO_HOME");
    sys::AppDirectories::resetHome();
    // Only the last component is compared, because the folders above it depend on the machine.
    EXPECT_EQ(sys::AppDirectories::home().filename(), "ravo");
    // Puts the test's own folder back, so that nothing run afterwards works in the default home.
    sys::AppDirectories::setHome(home());
}

// Another app holding the home, and a home that cannot be opened, are told apart.
TEST_F(FilesTest, ClaimingAHomeSaysWhatStandsInTheWay) {
    const fs::path mine = tempDir() / "mine";
    ASSERT_TRUE(FileManager::createDirectory(mine));
    // An empty text means the claim succeeded; otherwise the text is the reason.
    EXPECT_EQ(sys::AppDirectories::claim(mine), "");
    // A lock is held per open folder, so a second claim in this process meets the first.
    EXPECT_EQ(sys::AppDirectories::claim(mine), "is in use by another process");
    EXPECT_EQ(sys::AppDirectories::claim(tempDir() / "missing"), "cannot be opened: No such file or directory");
    ASSERT_TRUE(FileManager::writeAtomically(tempDir() / "file", "x"));
    // The path exists but is no folder, so the system's reason differs from that for a missing
    // one.
    EXPECT_EQ(sys::AppDirectories::claim(tempDir() / "file"), "cannot be opened: Not a directory");
}

TEST_F(FilesTest, CreateDirectoryMakesOwnerOnlyIntermediatesAndFailsWhenAFileIsInTheWay) {
    fs::path deep = tempDir() / "a" / "b" / "c";
    EXPECT_TRUE(FileManager::createDirectory(deep));
    for (const fs::path& made : {tempDir() / "a", tempDir() / "a" / "b", deep})
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms(0700)) << made;
    EXPECT_TRUE(FileManager::createDirectory(deep));  // already there
    EXPECT_TRUE(FileManager::isDirectory(deep));
    ASSERT_TRUE(FileManager::writeAtomically(tempDir() / "file", "x"));
    // A plain file cannot hold a subfolder; the failure comes back as false.
    EXPECT_FALSE(FileManager::createDirectory(tempDir() / "file" / "sub"));
    EXPECT_FALSE(FileManager::isDirectory(tempDir() / "file"));
}

// Durable or disposable (a cache's, not flushed to the disk), a write replaces the file whole.
TEST_F(FilesTest, AtomicWriteReplacesTheFileWithExactModeAndLeavesNoTemporary) {
    // Both rounds use the same file name, so in the second one even the first write replaces an
    // existing file.
    for (const auto durability : {FileManager::Durability::Durable, FileManager::Durability::Disposable}) {
        fs::path file = tempDir() / "AlixPay-RSAPrivateKey";
        ASSERT_TRUE(FileManager::writeAtomically(file, "first", fs::perms(0644), durability));
        // Changes text and mode together: the result must have 0600 from this write, not 0644 kept
        // from the file it replaces.
        ASSERT_TRUE(FileManager::writeAtomically(file, "второй 第二", fs::perms(0600), durability));
        EXPECT_EQ(FileManager::readFile(file), "второй 第二");
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0600));
        for (const auto& entry : fs::directory_iterator(tempDir())) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        }
        // A write does not create the folder it goes into, unlike createDirectory with its
        // intermediates.
        EXPECT_FALSE(FileManager::writeAtomically(tempDir() / "missing" / "file", "x", fs::perms(0600), durability));
    }
    EXPECT_FALSE(FileManager::readFile(tempDir() / "missing" / "file"));
    EXPECT_FALSE(FileManager::readFile(tempDir()));
}

class BundleTest : public PlatformTest {
protected:
    void SetUp() override {
        // Runs first, as the tree below is built inside the test's temporary folder.
        PlatformTest::SetUp();
        fs::create_directories(tempDir() / "res" / "images");
        // Covers each combination the lookup must tell apart: both scales, plain only, @2x only,
        // and a JPEG whose name has to be given with its extension.
        for (const char* file : {"icon_plane.png", "icon_plane@2x.png", "only_plain.png",
                                 "bg_empty_view@2x.png", "bg-iphone6-750x1334.jpg"}) {
            // The content is no real picture, so the lookup has to work from names alone, without
            // decoding.
            FileManager::writeAtomically(tempDir() / "res" / "images" / file, "x");
        }
        FileManager::writeAtomically(tempDir() / "res" / "note.db", "x");
        sys::Bundle::setRoot(tempDir() / "res");
    }
    fs::path images() const { return tempDir() / "res" / "images"; }
};

TEST_F(BundleTest, ImageLookupFollowsTheScaleRules) {
    struct Case {
        std::string name;
        double screenScale;
        std::string file;  // empty: no image
        double scale;
    };
    // On a 2x screen the @2x file wins and the plain one is the fallback; at 1x it is the reverse.
    // A name that already says @2x is taken exactly, so only_plain@2x finds nothing. The last name
    // would lead back to an existing file, yet a path through the parent folder is refused.
    const Case cases[] = {
        {"icon_plane", 2, "icon_plane@2x.png", 2},
        {"icon_plane.png", 2, "icon_plane@2x.png", 2},
        {"icon_plane", 1, "icon_plane.png", 1},
        {"icon_plane@2x.png", 1, "icon_plane@2x.png", 2},
        {"only_plain", 2, "only_plain.png", 1},
        {"bg_empty_view", 1, "bg_empty_view@2x.png", 2},
        {"bg_empty_view@2x", 2, "bg_empty_view@2x.png", 2},
        {"bg-iphone6-750x1334.jpg", 2, "bg-iphone6-750x1334.jpg", 1},
        {"", 2, "", 0},
        {"missing", 2, "", 0},
        {"only_plain@2x", 2, "", 0},
        {"../images/icon_plane", 2, "", 0},
    };
    for (const auto& c : cases) {
        auto image = sys::Bundle::imageNamed(c.name, c.screenScale);
        if (c.file.empty()) {
            EXPECT_FALSE(image) << c.name;
            continue;
        }
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->path, images() / c.file) << c.name;
        // The scale belongs to the file found, not the screen: only_plain on a 2x screen gives 1.
        EXPECT_EQ(image->scale, c.scale) << c.name;
        EXPECT_EQ(image->name, c.name);
    }
}

TEST_F(BundleTest, ResourcesAndInfoValues) {
    // The extension may come with or without its dot; both forms find the same file.
    EXPECT_EQ(sys::Bundle::pathForResource("note", ".db"), tempDir() / "res" / "note.db");
    EXPECT_EQ(sys::Bundle::pathForResource("note", "db"), tempDir() / "res" / "note.db");
    EXPECT_FALSE(sys::Bundle::pathForResource("note", "sqlite"));
    // The parent folder exists, but it is not a resource and must not be handed out.
    EXPECT_FALSE(sys::Bundle::pathForResource("..", ""));
    EXPECT_EQ(sys::Bundle::shortVersionString(), "5.3.0");
    sys::Bundle::setInfoValue("CFBundleShortVersionString", "5.4.1");
    EXPECT_EQ(sys::Bundle::infoValue("CFBundleShortVersionString"), "5.4.1");
    EXPECT_FALSE(sys::Bundle::infoValue("CFBundleVersion"));
    // Drops the changed version and also the root from SetUp, so the default folder is back.
    sys::Bundle::reset();
    EXPECT_EQ(sys::Bundle::shortVersionString(), "5.3.0");
    EXPECT_EQ(sys::Bundle::root().filename(), "resources");
}

}  // namespace
