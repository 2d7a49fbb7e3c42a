// The help file's sources: every page is compiled in and reachable, no link
// points nowhere, every message the user can meet is explained, and the
// capacity table agrees with the rule it states.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kHelpDir = MORVANE_HELP_DIR;
const std::filesystem::path kSourceDir = MORVANE_SOURCE_DIR;

std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::set<std::string> ProjectFiles() {
    std::string project = Read(kHelpDir / "Help.hhp");
    std::set<std::string> files;
    std::istringstream lines(project.substr(project.find("[FILES]") + 7));
    std::string line;
    while (std::getline(lines, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '[') break;
        files.insert(line);
    }
    return files;
}

std::set<std::string> HtmlPages() {
    std::set<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(kHelpDir))
        if (entry.path().extension() == ".html") pages.insert(entry.path().filename().string());
    return pages;
}

long Number(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return std::stol(text);
}

}  // namespace

TEST(HelpSources, EveryPageIsCompiledListedAndLinkedSoundly) {
    const std::set<std::string> files = ProjectFiles();
    const std::set<std::string> pages = HtmlPages();
    ASSERT_FALSE(pages.empty());
    const std::string contents = Read(kHelpDir / "Help.hhc");
    for (const std::string& page : pages) {
        EXPECT_TRUE(files.count(page)) << page << " is not in Help.hhp [FILES]";
        EXPECT_NE(contents.find("\"" + page + "\""), std::string::npos)
            << page << " is not in the table of contents";
        const std::string html = Read(kHelpDir / page);
        std::regex link("href=\"([^\"#:]+)[\"#]");
        for (auto it = std::sregex_iterator(html.begin(), html.end(), link);
             it != std::sregex_iterator(); ++it) {
            const std::string target = (*it)[1];
            EXPECT_TRUE(files.count(target))
                << page << " links to " << target << ", which is not compiled in";
        }
    }
    for (const std::string& file : files)
        EXPECT_TRUE(std::filesystem::exists(kHelpDir / file)) << file << " is listed but missing";
    const std::string index = Read(kHelpDir / "Help.hhk");
    std::regex local("name=\"Local\" value=\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(index.begin(), index.end(), local);
         it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(pages.count((*it)[1])) << "index entry for missing page " << (*it)[1];
}

// Every message text the window defines (const char kMsg...[] in ui/),
// adjacent literals joined.
std::vector<std::string> MessageTexts() {
    std::vector<std::string> texts;
    const std::regex definition(R"re(const char kMsg\w*\[\]\s*=\s*((?:"(?:[^"\\]|\\.)*"\s*)+);)re");
    const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (const auto& entry : std::filesystem::directory_iterator(kSourceDir / "ui")) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string source = Read(entry.path());
        for (auto it = std::sregex_iterator(source.begin(), source.end(), definition);
             it != std::sregex_iterator(); ++it) {
            const std::string literals = (*it)[1];
            std::string text;
            for (auto part = std::sregex_iterator(literals.begin(), literals.end(), literal);
                 part != std::sregex_iterator(); ++part)
                text += (*part)[1];
            texts.push_back(text);
        }
    }
    return texts;
}

// `text` as the messages page writes it: '&' as an entity, and each "%s"
// (a file name, a kind of file) as a few words in italics.
std::regex AsWrittenInHelp(const std::string& text) {
    std::string pattern = "<span class=\"msg\">";
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "%s") == 0) {
            pattern += "<i>[^<]+</i>";
            ++i;
        } else if (text[i] == '&') {
            pattern += "&amp;";
        } else {
            if (std::string("\\^$.|?*+()[]{}").find(text[i]) != std::string::npos) pattern += '\\';
            pattern += text[i];
        }
    }
    return std::regex(pattern + "</span>");
}

TEST(HelpSources, EveryMessageIsExplainedWordForWord) {
    const std::string messages = Read(kHelpDir / "messages.html");
    // The texts exactly as the program shows them, odd spacing included:
    // the core's and the framework's, and every one the window defines
    // (found in its sources, so that a new message cannot go unexplained).
    std::vector<std::string> texts = {
        "There are no text to curtain",
        "Image is very small.",
        "Image does not contain curtained data ..",
        "password  must be at least 8 chars",
        "password is to long it must at most 16 chars",
        "Password & Confirm Pw not match",
        "Invalid password try again",
        "Could not load or apply the skin.",
        "Not enough memory to finish this command.",
        // The pass-phrase rules of sealed messages, shared with morvane-cli.
        "the pass phrase must be at least 10 bytes long",
        "the pass phrase must be at most 1024 bytes long",
        "the pass phrase must not contain a zero byte",
        "the pass phrase and its confirmation differ",
    };
    const std::vector<std::string> window = MessageTexts();
    EXPECT_GE(window.size(), 11u) << "the window's message definitions were not found";
    texts.insert(texts.end(), window.begin(), window.end());
    for (const std::string& text : texts)
        EXPECT_TRUE(std::regex_search(messages, AsWrittenInHelp(text))) << text;
}

TEST(HelpSources, CapacityTableFollowsTheRule) {
    // The longest message is the largest multiple of 8 not above
    // (size - 1000) / 8; nothing fits below 1128 bytes.
    auto capacity = [](long size) { return size < 1128 ? 0 : (size - 1000) / 64 * 8; };
    EXPECT_EQ(capacity(1127), 0);
    EXPECT_EQ(capacity(1128), 16);
    EXPECT_EQ(capacity(921654), 115080);

    const std::string page = Read(kHelpDir / "capacity.html");
    std::regex row("<td class=\"number\">([0-9,]+)</td><td class=\"number\">([0-9,]+)</td>");
    int rows = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), row);
         it != std::sregex_iterator(); ++it) {
        EXPECT_EQ(capacity(Number((*it)[1])), Number((*it)[2])) << "row for " << (*it)[1];
        ++rows;
    }
    EXPECT_GE(rows, 5);
    EXPECT_NE(page.find("<b>115,080</b>"), std::string::npos);  // the worked example
}
