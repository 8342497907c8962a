/*
 * Checks the host's resource calls against a sample module: finding, sizing, loading, locking and
 * freeing. A test usually gets an instance from loadSample, turns a name and type into an HRSRC,
 * and loads that into an HGLOBAL, which must be locked to be read and then freed. The HRSRC
 * belongs to the instance it was found in, while the loaded block is counted among the host's live
 * global blocks. The fault list of host::current() is shared state that the last tests use to make
 * chosen calls fail.
 */
#include <cstring>
#include <string>

#include "fresh_host.h"
#include "winapi/host.h"

namespace {

using Resources = FreshHost;

// Copies the bytes out before unlocking, so the result does not depend on the block staying locked
// or loaded. A refused lock gives "<null>", which then shows up as a plain mismatch in the
// caller's comparison.
std::string lockedText(HGLOBAL block, DWORD size) {
  const char* data = static_cast<const char*>(LockResource(block));
  std::string text = data ? std::string(data, size) : std::string("<null>");
  GlobalUnlock(block);
  return text;
}

TEST_F(Resources, FindsByNumberTextAndHashNumberIgnoringCase) {
  HINSTANCE instance = loadSample();
  struct Row {
    const char* what;
    LPCSTR name;
    LPCSTR type;
    // A std::string and not a C string, because contents may hold zero bytes. The RT_RCDATA row
    // passes the length 4 explicitly to keep the bytes 1, 0, 2, 0; without it the text would end
    // after the first byte.
    std::string contents;
  };
  const Row rows[] = {
      {"text name, text type", "NamedData", "CUSTOM", "abc"},
      {"names ignore case", "nameddata", "Custom", "abc"},
      {"user type by number", MAKEINTRESOURCE(1000), MAKEINTRESOURCE(1000), "numbered type"},
      {"#number names an ordinal", "#1000", "#1000", "numbered type"},
      {"standard type", MAKEINTRESOURCE(7), RT_RCDATA, std::string("\1\0\2\0", 4)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    HRSRC found = FindResource(instance, row.name, row.type);
    ASSERT_TRUE(found);
    EXPECT_EQ(SizeofResource(instance, found), row.contents.size());
    HGLOBAL loaded = LoadResource(instance, found);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(lockedText(loaded, SizeofResource(instance, found)), row.contents);
    // FreeResource answers FALSE for success and nonzero for refusal, the reverse of most calls
    // here.
    EXPECT_EQ(FreeResource(loaded), FALSE);
  }
}

TEST_F(Resources, MissingResourcesAreNull) {
  HINSTANCE instance = loadSample();
  struct Row {
    const char* what;
    HINSTANCE instance;
    LPCSTR name;
    LPCSTR type;
  };
  // Number 7 under RT_RCDATA does exist, as the lookup test shows, so the rows that reuse it spoil
  // one thing each: the type, the instance, or the number given as the text "7". "#7x" must not be
  // read as 7 with the rest ignored.
  const Row rows[] = {
      {"unknown name", instance, MAKEINTRESOURCE(8), RT_RCDATA},
      {"right name, wrong type", instance, MAKEINTRESOURCE(7), RT_BITMAP},
      {"number is not text", instance, "7", RT_RCDATA},
      {"bad #number", instance, "#7x", RT_RCDATA},
      {"empty #", instance, "#", RT_RCDATA},
      {"text is not number", instance, MAKEINTRESOURCE(1), "CUSTOM"},
      {"null name", instance, nullptr, RT_RCDATA},
      {"no such instance", HINSTANCE(0x4321), MAKEINTRESOURCE(7), RT_RCDATA},
      {"no instance", HINSTANCE(), MAKEINTRESOURCE(7), RT_RCDATA},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_FALSE(FindResource(row.instance, row.name, row.type));
    // The host's own lookup has to miss in the same cases and reports it with empty data instead
    // of a null handle.
    EXPECT_TRUE(host::findResourceData(row.instance, row.name, row.type).empty());
  }
}

TEST_F(Resources, LoadingTwiceSharesOneBlockUntilTheLastFree) {
  HINSTANCE instance = loadSample();
  HRSRC found = FindResource(instance, "NamedData", "CUSTOM");
  EXPECT_EQ(FindResource(instance, "NAMEDDATA", "CUSTOM"), found);
  HGLOBAL first = LoadResource(instance, found);
  HGLOBAL second = LoadResource(instance, found);
  // Both loads return one handle and only a count goes up, so two frees are needed. The first free
  // also answers FALSE although the block stays.
  EXPECT_EQ(first, second);
  EXPECT_EQ(FreeResource(first), FALSE);
  EXPECT_EQ(lockedText(second, 3), "abc") << "still loaded once";
  EXPECT_EQ(FreeResource(second), FALSE);
  // The count reaches zero only if the second free really released the block, which makes the
  // handle stale for the two calls below.
  EXPECT_EQ(host::liveGlobalBlocks(), 0);
  EXPECT_NE(FreeResource(second), FALSE) << "a freed resource cannot be freed again";
  EXPECT_EQ(LockResource(second), nullptr);
}

TEST_F(Resources, LockedDataIsACopyTheModuleMayChange) {
  HINSTANCE instance = loadSample();
  HRSRC found = FindResource(instance, "NamedData", "CUSTOM");
  HGLOBAL loaded = LoadResource(instance, found);
  char* data = static_cast<char*>(LockResource(loaded));
  ASSERT_NE(data, nullptr);
  data[0] = 'X';
  // GlobalUnlock returns FALSE when the lock count has dropped to zero, so this also shows that
  // LockResource took just one lock.
  EXPECT_EQ(GlobalUnlock(loaded), FALSE);
  // The block must go before the next load. While it is loaded, LoadResource hands out the same
  // shared block, and the changed 'X' would still be in it.
  FreeResource(loaded);
  HGLOBAL again = LoadResource(instance, found);
  EXPECT_EQ(lockedText(again, 3), "abc");
  FreeResource(again);
}

TEST_F(Resources, HandlesOfAnotherModuleOrKindAreRefused) {
  HINSTANCE instance = loadSample();
  // A second load of the same sample gives a different instance, so a handle found in the first is
  // foreign to it even though the contents match.
  HINSTANCE other = loadSample();
  EXPECT_NE(instance, other);
  HRSRC found = FindResource(instance, "NamedData", "CUSTOM");
  EXPECT_FALSE(LoadResource(other, found));
  EXPECT_EQ(SizeofResource(other, found), 0u);
  EXPECT_FALSE(LoadResource(instance, HRSRC(999)));
  EXPECT_EQ(SizeofResource(instance, HRSRC()), 0u);

  HGLOBAL plain = GlobalAlloc(GMEM_MOVEABLE, 16);
  EXPECT_EQ(LockResource(plain), nullptr) << "plain memory is no resource";
  EXPECT_NE(FreeResource(plain), FALSE);
  // GlobalFree returns null on success. The refused FreeResource above must therefore have left
  // the plain block alone.
  EXPECT_FALSE(GlobalFree(plain));
}

TEST_F(Resources, AnEmptyResourceLoadsToAnAddress) {
  HINSTANCE instance = loadSample();
  HRSRC found = FindResource(instance, "Empty", RT_RCDATA);
  ASSERT_TRUE(found);
  // Zero is also what SizeofResource returns for a bad handle, so the ASSERT on found is what
  // gives this result its meaning.
  EXPECT_EQ(SizeofResource(instance, found), 0u);
  HGLOBAL loaded = LoadResource(instance, found);
  EXPECT_NE(LockResource(loaded), nullptr);
  GlobalUnlock(loaded);
  FreeResource(loaded);
}

TEST_F(Resources, GlobalFreeDiscardsALoadedResource) {
  HINSTANCE instance = loadSample();
  HRSRC found = FindResource(instance, MAKEINTRESOURCE(7), RT_RCDATA);
  HGLOBAL loaded = LoadResource(instance, found);
  // Raises the load count to two. A single GlobalFree still discards the block whatever the count,
  // and the FreeResource after it is refused.
  LoadResource(instance, found);
  EXPECT_FALSE(GlobalFree(loaded));
  EXPECT_NE(FreeResource(loaded), FALSE);
  HGLOBAL reloaded = LoadResource(instance, found);
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(lockedText(reloaded, 4), std::string("\1\0\2\0", 4));
  FreeResource(reloaded);
}

TEST_F(Resources, InjectedFailuresReturnNullAndDoNothingElse) {
  HINSTANCE instance = loadSample();
  HRSRC found = FindResource(instance, "NamedData", "CUSTOM");
  // Found and loaded before any fault is set, so the calls below have valid arguments and can fail
  // only because of the fault.
  HGLOBAL loaded = LoadResource(instance, found);

  host::current().faults.failOperation("FindResource");
  EXPECT_FALSE(FindResource(instance, "NamedData", "CUSTOM"));
  host::current().faults.failOperation("LoadResource");
  EXPECT_FALSE(LoadResource(instance, found));
  host::current().faults.failOperation("LockResource");
  EXPECT_EQ(LockResource(loaded), nullptr);
  host::current().faults.failOperation("SizeofResource");
  EXPECT_EQ(SizeofResource(instance, found), 0u);
  host::current().faults.failOperation("FreeResource");
  EXPECT_NE(FreeResource(loaded), FALSE) << "a failed free reports failure";
  host::current().faults.failOperation("LoadString");
  char buffer[8] = "keep";
  EXPECT_EQ(LoadString(instance, 17, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "keep") << "a failed load leaves the buffer alone";
  // Cleared so that the FreeResource below really runs; it was set to fail above.
  host::current().faults.clear();

  // None of the failed calls changed anything: one load, one free.
  EXPECT_EQ(host::liveGlobalBlocks(), 1);
  EXPECT_EQ(FreeResource(loaded), FALSE);
  EXPECT_EQ(host::liveGlobalBlocks(), 0);
}

TEST_F(Resources, TheNthCallFailsAlone) {
  HINSTANCE instance = loadSample();
  // With a count of 2 the first call works, the second fails and the third works again, so the
  // fault does not stick.
  host::current().faults.failOperation("FindResource", 2);
  EXPECT_TRUE(FindResource(instance, "NamedData", "CUSTOM"));
  EXPECT_FALSE(FindResource(instance, "NamedData", "CUSTOM"));
  EXPECT_TRUE(FindResource(instance, "NamedData", "CUSTOM"));
}

}  // namespace
