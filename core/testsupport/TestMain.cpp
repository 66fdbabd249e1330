#include "login/PasswordHash.h"
#include "guard/FormGuard.h"
#include "controls/Arayuz.h"
#include "report/RaporCikti.h"
#include "mainwindow/Targets.h"
#include "money/MoneyFormat.h"
#include "browse/SatirDuzenleyici.h"
#include "db/Schema.h"
#include "startup/EmbeddedDemo.h"
#include "services/ProgramHooks.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// A test that prints without answering the print dialog itself sees the
// dialog cancelled: no test waits on a window that nobody answers.
class PrintDialogCancelledByDefault : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        tornaly::report::SetPrintDialogHook([](QPrinter&, QWidget*) { return false; });
    }
};

// Each test starts with the money format of a working year after 2004, as
// the sessions of most tests have it, whatever year a test before it set up.
class MoneyFormatPutBack : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { tornaly::ResetMoneyDisplayFormat(); }
};

// What a test registers with the main window's openers, the schema, the
// program-wide hooks (pickers, posting, windows another library shows) and the
// demo's seeds goes when it ends, so that no test depends on the ones that ran
// before it (the programs run whole and shuffled).
class RegistrationsPutBack : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_openers = tornaly::Targets().save();
        m_modules = tornaly::SchemaRegistry::saveModules();
        m_seeds = tornaly::SaveDemoSeeds();
        m_satirDuzenleyiciler = tornaly::SatirDuzenleyiciKayitlari();
        m_hooks = tornaly::SaveProgramHooks();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        tornaly::Targets().restore(m_openers);
        tornaly::SchemaRegistry::restoreModules(m_modules);
        tornaly::RestoreDemoSeeds(m_seeds);
        tornaly::SatirDuzenleyiciKayitlariniGeriKoy(m_satirDuzenleyiciler);
        tornaly::RestoreProgramHooks(m_hooks);
    }
    tornaly::TargetRegistry::Saved m_openers;
    QStringList m_modules;
    QStringList m_seeds;
    QHash<QString, tornaly::SatirDuzenleyiciFabrikasi> m_satirDuzenleyiciler;
    tornaly::SavedProgramHooks m_hooks;
};

// The option that restricts a run to the tests of some sources.
constexpr char kSourcesOption[] = "--tornaly_sources=";

// Takes "--tornaly_sources=a.cpp,b.cpp" out of the arguments, so that neither
// Qt nor the code under test sees it; its sources, or none without it.
std::vector<std::string> takeSources(int& argc, char** argv, bool& given)
{
    std::vector<std::string> sources;
    given = false;
    const size_t len = std::strlen(kSourcesOption);
    for (int i = 1; i < argc;) {
        if (std::strncmp(argv[i], kSourcesOption, len) != 0) {
            ++i;
            continue;
        }
        given = true;
        std::string list = argv[i] + len;
        size_t from = 0;
        while (from <= list.size()) {
            size_t comma = list.find(',', from);
            if (comma == std::string::npos)
                comma = list.size();
            if (comma > from)
                sources.push_back(list.substr(from, comma - from));
            from = comma + 1;
        }
        for (int j = i; j < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
    }
    return sources;
}

// A test is defined in `source` (a path below the project root) when the
// file GoogleTest recorded for it is that path, or ends in it after a '/':
// the compiler names a source by the path it was given, absolute or
// relative, also when a batch includes it.
bool definedIn(const char* file, const std::string& source)
{
    const size_t n = std::strlen(file);
    if (n < source.size() || file + (n - source.size()) != source)
        return false;
    return n == source.size() || file[n - source.size() - 1] == '/';
}

// GoogleTest's filter syntax: positive patterns, then '-' and negative ones,
// each separated by ':', with '*' and '?' as wildcards.
bool globMatches(const char* pattern, const char* end, const char* name)
{
    if (pattern == end)
        return *name == '\0';
    if (*pattern == '*')
        return globMatches(pattern + 1, end, name) || (*name != '\0' && globMatches(pattern, end, name + 1));
    if (*name == '\0' || (*pattern != '?' && *pattern != *name))
        return false;
    return globMatches(pattern + 1, end, name + 1);
}

bool anyPatternMatches(const std::string& patterns, const std::string& name)
{
    size_t from = 0;
    while (from <= patterns.size()) {
        size_t colon = patterns.find(':', from);
        if (colon == std::string::npos)
            colon = patterns.size();
        if (globMatches(patterns.data() + from, patterns.data() + colon, name.c_str()))
            return true;
        from = colon + 1;
    }
    return false;
}

bool filterMatches(const std::string& filter, const std::string& name)
{
    const size_t dash = filter.find('-');
    std::string positive = filter.substr(0, dash);
    if (positive.empty())
        positive = "*";
    if (!anyPatternMatches(positive, name))
        return false;
    return dash == std::string::npos || !anyPatternMatches(filter.substr(dash + 1), name);
}

// Several test programs of one area are linked as one; each CTest entry runs
// the tests defined in the sources of its own part. The filter becomes the
// exact names of those tests that also pass the filter given on the command
// line. A run that would select no test at all fails (an empty filter passes
// silently), and so does a name defined both inside and outside the sources,
// which no filter can tell apart.
bool restrictToSources(const std::vector<std::string>& sources)
{
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    std::vector<std::string> chosen;
    std::set<std::string> others;
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& t = *suite.GetTestInfo(j);
            const std::string name = std::string(t.test_suite_name()) + '.' + t.name();
            bool mine = false;
            for (const std::string& s : sources)
                mine = mine || definedIn(t.file(), s);
            if (mine)
                chosen.push_back(name);
            else
                others.insert(name);
        }
    }
    if (chosen.empty()) {
        std::fprintf(stderr, "%s selects no test in this program.\n", kSourcesOption);
        return false;
    }
    const std::string given = GTEST_FLAG_GET(filter);
    std::string filter;
    for (const std::string& name : chosen) {
        if (others.count(name)) {
            std::fprintf(stderr, "The test %s is defined in a selected source and in another one.\n", name.c_str());
            return false;
        }
        if (!filterMatches(given, name))
            continue;
        std::string pattern = name;
        for (char& c : pattern)
            if (c == ':' || c == '-' || c == '*')
                c = '?';
        if (!filter.empty())
            filter += ':';
        filter += pattern;
    }
    // The filter given leaves none of them: run none, as it would alone.
    GTEST_FLAG_SET(filter, filter.empty() ? std::string("-*") : filter);
    return true;
}

} // namespace

// Every test program runs with the offscreen platform and a settings folder
// of its own, so that no test reads or writes the user's settings.
int main(int argc, char** argv)
{
    bool restricted = false;
    const std::vector<std::string> sources = takeSources(argc, argv, restricted);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configDir;
    qputenv("TORNALY_CONFIG_DIR", configDir.path().toUtf8());
    // Never the user's desktop keyring: secrets go to the settings folder.
    qputenv("TORNALY_SECRET_STORE", "file");
    // Logins hash at a test strength: hundreds of thousands of iterations per
    // login would make every fixture slow. The strength itself has its own test.
    tornaly::SetPasswordIterations(1000);
    // The same last-resort guard as the program, so tests see what users see.
    tornaly::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tornaly"));
    tornaly::ArayuzuHazirla(app);
    ::testing::InitGoogleTest(&argc, argv);
    if (restricted && !restrictToSources(sources))
        return 1;
    ::testing::UnitTest::GetInstance()->listeners().Append(new PrintDialogCancelledByDefault);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RegistrationsPutBack);
    ::testing::UnitTest::GetInstance()->listeners().Append(new MoneyFormatPutBack);
    return RUN_ALL_TESTS();
}
