// The documents against the code: every environment variable the shipped
// programs read, every exit status they end with and every name --fail
// accepts is in the manual pages, the README repeats the pages' tables
// whole, and nothing documented is gone from the code.
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/present/guardian/ending_signals.h"
#include "host/seam/machine.h"
#include "tests/support/text_file.h"

namespace {

using host::testing::linesOf;

const std::string kSource = KELDORAN_SOURCE_DIR;
const std::vector<std::string> kManualPages = {"docs/man/keldoran.6", "docs/man/keldoran-sim.6"};
// Where the shipped programs' code is: the host with its presenters and
// programs, and the Win32 build.
const std::vector<std::string> kCodeFolders = {"host", "win32"};
const std::string kStatusHeader = "host/present/common/exit_status.h";

std::string readFile(const std::string& relative) {
  std::ifstream in(kSource + "/" + relative);
  EXPECT_TRUE(in) << "cannot read " << relative;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of a manual page's section (from ".SH NAME" to the next ".SH").
std::vector<std::string> manSection(const std::string& page, const std::string& name) {
  std::vector<std::string> section;
  bool inside = false;
  for (const std::string& line : linesOf(readFile(page))) {
    if (line.starts_with(".SH"))
      inside = line == ".SH " + name;
    else if (inside)
      section.push_back(line);
  }
  return section;
}

// A table's row or a manual page's entry: what it is about (the row's
// first cell, the line after ".TP") and what it says.
struct Entry {
  std::string tag;
  std::string text;
};

std::vector<std::string> tagsOf(const std::vector<Entry>& entries) {
  std::vector<std::string> tags;
  for (const Entry& entry : entries) tags.push_back(entry.tag);
  return tags;
}

// The entries (".TP", its tag, the text up to the next entry) of a manual page's section.
std::vector<Entry> manEntries(const std::string& page, const std::string& section) {
  static const std::regex kFontMacro("^\\.(?:B|I|BR|RB|IR|RI|BI|IB) ");
  std::vector<Entry> entries;
  const std::vector<std::string> lines = manSection(page, section);
  bool inEntry = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == ".TP" && i + 1 < lines.size()) {
      entries.push_back({lines[++i], ""});
      inEntry = true;
    } else if (lines[i].starts_with(".PP")) {
      inEntry = false;
    } else if (inEntry) {
      entries.back().text += std::regex_replace(lines[i], kFontMacro, "") + " ";
    }
  }
  return entries;
}

// The rows of the README's table under the heading "## NAME", its header row left out.
std::vector<Entry> readmeTable(const std::string& heading) {
  std::vector<Entry> rows;
  bool inside = false;
  for (const std::string& line : linesOf(readFile("README.md"))) {
    if (line.starts_with("## ")) {
      inside = line == "## " + heading;
    } else if (inside && line.starts_with("| ") && !line.starts_with("|---")) {
      // Cells part at each "|" that is not written "\|".
      std::vector<std::string> cells(1);
      for (size_t at = 1; at < line.size(); ++at) {
        if (line[at] == '|' && line[at - 1] != '\\') {
          cells.emplace_back();
        } else {
          cells.back() += line[at];
        }
      }
      for (std::string& cell : cells) {
        cell.erase(0, cell.find_first_not_of(' '));
        cell.erase(cell.find_last_not_of(' ') + 1);
      }
      if (cells.size() >= 3) rows.push_back({cells[0], cells[1]});
    }
  }
  if (!rows.empty()) rows.erase(rows.begin());
  return rows;
}

// What a description says, whatever its markup: roff's fonts, escapes and
// macro quotes, markdown's code spans and escaped bars, the blanks around
// punctuation that roff's macros leave, the first letter's case and a
// closing full stop.
std::string plainText(std::string text) {
  static const std::pair<std::regex, const char*> kRules[] = {{std::regex("\\\\f[RBIP]"), ""},
                                                              {std::regex("\\\\-"), "-"},
                                                              {std::regex("\\\\\\(mu"), "\xC3\x97"},
                                                              {std::regex("\\\\&"), ""},
                                                              {std::regex("\\\\e"), "\\"},
                                                              {std::regex("\" \""), ""},
                                                              {std::regex("`"), ""},
                                                              {std::regex("\\\\\\|"), "|"},
                                                              {std::regex("\\s+"), " "},
                                                              {std::regex(" ([,.;:)])"), "$1"},
                                                              {std::regex("\\( "), "("},
                                                              {std::regex("^ | $"), ""},
                                                              {std::regex("\\.$"), ""}};
  for (const auto& [pattern, replacement] : kRules) {
    text = std::regex_replace(text, pattern, replacement);
  }
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

std::set<std::string> variablesIn(const std::vector<std::string>& texts) {
  static const std::regex kName("^(?:\\.B[IR]? +|`)([A-Z][A-Z0-9_]*[A-Z0-9])");
  std::set<std::string> names;
  for (const std::string& text : texts) {
    std::smatch match;
    if (std::regex_search(text, match, kName)) names.insert(match[1]);
  }
  return names;
}

// Numbers, and ranges of them ("129-136", in a manual page "129\\-136").
std::set<int> numbersIn(const std::vector<std::string>& texts) {
  static const std::regex kNumber("([0-9]+)(\\\\?-([0-9]+))?");
  std::set<int> numbers;
  for (const std::string& text : texts) {
    for (std::sregex_iterator it(text.begin(), text.end(), kNumber), end; it != end; ++it) {
      const int first = std::stoi((*it)[1]);
      const int last = (*it)[3].matched ? std::stoi((*it)[3]) : first;
      for (int number = first; number <= last; ++number) numbers.insert(number);
    }
  }
  return numbers;
}

struct CodeFile {
  std::string path;  // relative to the source tree
  std::string text;
};

std::vector<CodeFile> codeFiles() {
  std::vector<CodeFile> files;
  for (const std::string& folder : kCodeFolders) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(kSource + "/" + folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      const std::string path = std::filesystem::relative(entry.path(), kSource).string();
      files.push_back({path, readFile(path)});
    }
  }
  return files;
}

// The environment variables the code reads. A lookup is getenv or
// secure_getenv, or a function with "environment" in its name, given a
// literal name; or a constant named k...Variable that holds one (for a name
// both ends of something share).
struct Lookups {
  std::map<std::string, std::string> names;  // each with a file that reads it
  std::vector<std::string> untraceable;      // lookups of a name this cannot follow
};

Lookups findLookups() {
  static const std::regex kLookup("(?:getenv|[Ee]nvironment\\w*)\\s*\\(\\s*\"([A-Z][A-Z0-9_]*)\"");
  static const std::regex kConstant("k\\w*Variable\\s*\\[\\]\\s*=\\s*\"([A-Z][A-Z0-9_]*)\"");
  // getenv of anything but a literal, a k...Variable constant, or a
  // helper's own parameter `name` (its callers' literals are what kLookup finds).
  static const std::regex kOther("\\b(?:secure_)?getenv\\s*\\(\\s*([^\")\\s][^)]*)\\)");
  Lookups found;
  for (const CodeFile& file : codeFiles()) {
    for (const std::regex* pattern : {&kLookup, &kConstant}) {
      for (std::sregex_iterator it(file.text.begin(), file.text.end(), *pattern), end; it != end;
           ++it) {
        found.names.emplace((*it)[1], file.path);
      }
    }
    for (std::sregex_iterator it(file.text.begin(), file.text.end(), kOther), end; it != end;
         ++it) {
      const std::string argument = (*it)[1];
      if (argument != "name" && !std::regex_match(argument, std::regex("k\\w*Variable"))) {
        found.untraceable.push_back(file.path + ": getenv(" + argument + ")");
      }
    }
  }
  return found;
}

// Read once: the sources do not change while the tests run.
const Lookups& lookups() {
  static const Lookups found = findLookups();
  return found;
}

// The named exit statuses: `inline constexpr int kStatus... = N;`.
std::map<std::string, int> namedStatuses() {
  static const std::regex kStatus("inline constexpr int (kStatus\\w+) = ([0-9]+);");
  std::map<std::string, int> statuses;
  const std::string text = readFile(kStatusHeader);
  for (std::sregex_iterator it(text.begin(), text.end(), kStatus), end; it != end; ++it) {
    statuses[(*it)[1]] = std::stoi((*it)[2]);
  }
  return statuses;
}

std::set<int> statusesTheProgramsEndWith() {
  std::set<int> statuses;
  for (const auto& [name, value] : namedStatuses()) {
    if (name == "kStatusSignalBase") {
      // The signals a saver's guardian ends on, with the base plus the signal.
      for (int signal : host::guardian::endingSignals()) statuses.insert(value + signal);
    } else {
      statuses.insert(value);
    }
  }
  return statuses;
}

std::set<std::string> documentedVariables() {
  std::set<std::string> names;
  for (const std::string& page : kManualPages) {
    names.merge(variablesIn(tagsOf(manEntries(page, "ENVIRONMENT"))));
  }
  return names;
}

std::set<int> documentedStatuses() {
  std::set<int> statuses;
  for (const std::string& page : kManualPages) {
    statuses.merge(numbersIn(tagsOf(manEntries(page, "EXIT STATUS"))));
  }
  return statuses;
}

TEST(Documents, EveryVariableTheCodeReadsIsInAManualPage) {
  const std::map<std::string, std::string>& read = lookups().names;
  ASSERT_GT(read.size(), 5u) << "the lookups were not found: has their form changed?";
  const std::set<std::string> documented = documentedVariables();
  for (const auto& [name, file] : read) {
    EXPECT_TRUE(documented.contains(name))
        << name << " is read in " << file << " but is under no manual page's ENVIRONMENT";
  }
  for (const std::string& lookup : lookups().untraceable) {
    ADD_FAILURE() << lookup << ": name the variable with a literal or a k...Variable constant";
  }
}

TEST(Documents, EveryDocumentedVariableIsStillRead) {
  const std::map<std::string, std::string>& read = lookups().names;
  for (const std::string& name : documentedVariables()) {
    EXPECT_TRUE(read.contains(name))
        << name << " is documented under ENVIRONMENT but no code in host/ or win32/ reads it";
  }
}

TEST(Documents, EveryExitStatusIsInAManualPageAndNoOther) {
  ASSERT_GE(namedStatuses().size(), 5u)
      << kStatusHeader << " names no statuses: has its form changed?";
  const std::set<int> ended = statusesTheProgramsEndWith();
  const std::set<int> documented = documentedStatuses();
  for (int status : ended) {
    EXPECT_TRUE(documented.contains(status)) << "exit status " << status << " (" << kStatusHeader
                                             << ") is under no manual page's EXIT STATUS";
  }
  for (int status : documented) {
    EXPECT_TRUE(ended.contains(status))
        << "exit status " << status << " is documented but not named in " << kStatusHeader;
  }
}

// The README's Environment and Exit statuses tables say what keldoran.6
// says, row for entry; `key` tells which entry a row or an entry is about.
template <typename Key>
void expectTheSameTable(const std::string& heading, const std::string& section, Key key) {
  const std::vector<Entry> rows = readmeTable(heading);
  const std::vector<Entry> entries = manEntries("docs/man/keldoran.6", section);
  ASSERT_FALSE(rows.empty()) << "the README has no table under \"## " << heading << "\"";
  for (const Entry& row : rows) {
    const Entry* same = nullptr;
    for (const Entry& entry : entries) {
      if (key({row.tag}) == key({entry.tag})) same = &entry;
    }
    if (!same) {
      ADD_FAILURE() << "the README's " << heading << " row " << row.tag << " is not under "
                    << section << " in keldoran.6";
      continue;
    }
    EXPECT_EQ(plainText(row.text), plainText(same->text))
        << "the README's " << heading << " row " << row.tag << " and keldoran.6's entry "
        << same->tag << " say different things";
  }
  EXPECT_EQ(key(tagsOf(rows)), key(tagsOf(entries)))
      << "the README's " << heading << " table and keldoran.6's " << section
      << " list different ones";
}

TEST(Documents, TheReadmeRepeatsTheManualPagesTablesWhole) {
  expectTheSameTable("Environment", "ENVIRONMENT", variablesIn);
  expectTheSameTable("Exit statuses", "EXIT STATUS", numbersIn);
}

// keldoran-sim's manual page lists exactly the names --fail accepts.
TEST(Documents, TheManualPageListsExactlyTheFailableOperations) {
  // The list is the unhyphenated block (.nh to .hy) of the FAULT INJECTION section.
  bool inList = false;
  std::vector<std::string> listed;
  for (const std::string& line : manSection("docs/man/keldoran-sim.6", "FAULT INJECTION")) {
    if (line == ".nh") inList = true;
    if (line == ".hy") inList = false;
    if (!inList || line.starts_with(".")) continue;
    std::istringstream words(line);
    for (std::string name; words >> name;) listed.push_back(name);
  }
  std::span<const char* const> names = host::failableOperations();
  const std::set<std::string> accepted(names.begin(), names.end());
  const std::set<std::string> documented(listed.begin(), listed.end());
  for (const std::string& name : accepted) {
    EXPECT_TRUE(documented.contains(name))
        << "--fail " << name << " is accepted but not under keldoran-sim.6's FAULT INJECTION "
        << "(`keldoran-sim --help` prints the current list)";
  }
  for (const std::string& name : documented) {
    EXPECT_TRUE(accepted.contains(name))
        << "--fail " << name << " is under keldoran-sim.6's FAULT INJECTION but no longer accepted";
  }
  EXPECT_EQ(listed, std::vector<std::string>(names.begin(), names.end()))
      << "keldoran-sim.6's FAULT INJECTION list is not in the order --help prints it";
}

// TESTING.md names every end-to-end script (a row of its table) and every
// Wine test, and nothing it names that way is gone.
TEST(Documents, TestingDescribesEveryEndToEndAndWineTest) {
  const std::string testing = readFile("docs/TESTING.md");
  std::set<std::string> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(kSource + "/tests/e2e")) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with("_test.sh")) scripts.insert(name.substr(0, name.size() - 3));
  }
  ASSERT_GT(scripts.size(), 10u) << "no end-to-end scripts found in tests/e2e";
  for (const std::string& script : scripts) {
    EXPECT_NE(testing.find("| `" + script + "` |"), std::string::npos)
        << "tests/e2e/" << script << ".sh has no row in docs/TESTING.md's end-to-end table";
  }
  static const std::regex kRow("\n\\| `([a-z0-9_]+_test)` \\|");
  for (std::sregex_iterator it(testing.begin(), testing.end(), kRow), end; it != end; ++it) {
    EXPECT_TRUE(scripts.contains((*it)[1]))
        << "docs/TESTING.md describes " << (*it)[1] << ", but tests/e2e has no such script";
  }
  static const std::regex kWineTest("keldoran_add_test\\((wine_[a-z0-9_]+)");
  const std::string registered = readFile("tests/win32/CMakeLists.txt");
  for (std::sregex_iterator it(registered.begin(), registered.end(), kWineTest), end; it != end;
       ++it) {
    EXPECT_NE(testing.find("`" + (*it)[1].str() + "`"), std::string::npos)
        << (*it)[1] << " (tests/win32/CMakeLists.txt) is not described in docs/TESTING.md";
  }
}

}  // namespace
