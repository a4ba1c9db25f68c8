// Which writes tell the platform that the save directory changed (the browser copies it out then).
#include "engine/store/commit_watch.h"

#include <gtest/gtest.h>

#include "engine/store/preferences.h"
#include "support/temp_dir.h"

namespace {

using engine::PreferenceStore;
using engine::TakeCommittedWrites;
using testing_support::TempDir;

TEST(CommitWatch, EveryKindOfWriteToTheFileIsNotedOnceAndReadsAreNot) {
    TempDir dir;
    PreferenceStore store(dir.Path());
    ASSERT_TRUE(store.IsPersistent());
    TakeCommittedWrites();  // whatever opening the file wrote

    // The rows build on each other: SetIntMax raises the 3 stored by the first row to 7, and
    // DeleteKey removes the NAME stored just before it. Reordering them changes what each write
    // finds in the file.
    const struct {
        const char* name;
        void (*write)(PreferenceStore&);
    } writes[] = {
        {"SetInt", [](PreferenceStore& s) { s.SetInt("HIGHSCORE", 3); }},
        {"SetIntMax", [](PreferenceStore& s) { s.SetIntMax("HIGHSCORE", 7); }},
        {"SetString", [](PreferenceStore& s) { s.SetString("NAME", "ace"); }},
        {"DeleteKey", [](PreferenceStore& s) { s.DeleteKey("NAME"); }},
    };
    for (const auto& w : writes) {
        w.write(store);
        EXPECT_TRUE(TakeCommittedWrites()) << w.name;
        // The first take hands out the note and clears it, so a second take with no write between
        // them must come back false.
        EXPECT_FALSE(TakeCommittedWrites()) << w.name << ": noted twice";
    }
    EXPECT_EQ(store.GetInt("HIGHSCORE"), 7);
    EXPECT_FALSE(store.HasKey("NAME"));
    EXPECT_FALSE(TakeCommittedWrites()) << "reads changed nothing";
}

TEST(CommitWatch, AStoreKeptInMemoryHasNothingToCopyOut) {
    PreferenceStore memory("");
    // The call names no store, so a note left by anything earlier in this process is taken out
    // before the write under test.
    TakeCommittedWrites();
    memory.SetInt("HIGHSCORE", 3);
    EXPECT_FALSE(TakeCommittedWrites());
}

}  // namespace
