// The bash completion that the build writes from the option table, run in a
// real bash: it offers each command exactly the options the table gives it,
// and after an option what its value is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_optiontable.h"
#include "dbtestutil.h"

using namespace ondalis;

using dbtest::TempDir;
using Offers = std::set<std::string>;

namespace {

struct Completion {
    std::string cwd;          // where bash runs
    std::string ondalisHome;  // $ONDALIS_HOME, unset when empty
    const char *locale = "C";

    // What _ondalis_cli offers for the words, the last of which is completed
    // ("=" a word of its own, as bash splits it).
    Offers offers(const std::vector<std::string> &words) const {
        TempDir io;
        const std::string outpath = io.file("out");
        const pid_t pid = fork();
        if (pid == 0) {
            const int fd = ::open(outpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 1);
            if (::chdir(cwd.c_str()) != 0) ::_exit(126);
            ::setenv("LC_ALL", locale, 1);
            if (ondalisHome.empty())
                ::unsetenv("ONDALIS_HOME");
            else
                ::setenv("ONDALIS_HOME", ondalisHome.c_str(), 1);
            std::vector<std::string> args{
                "bash", "-c",
                "source \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); "
                "_ondalis_cli; printf '%s\\n' \"${COMPREPLY[@]}\"",
                "bash", ONDALIS_COMPLETION_FILE};
            args.insert(args.end(), words.begin(), words.end());
            std::vector<char *> argv;
            for (std::string &a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv("/bin/bash", argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        Offers got;
        std::istringstream lines(dbtest::readFile(outpath));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) got.insert(line);
        return got;
    }
};

// The word that names the command on the command line.
std::string commandWord(const CliCommandRow &c) {
    return c.name ? c.name : "6070";
}

Offers optionsOf(CliCommandSet commands) {
    Offers names;
    for (const CliOptionRow &row : cliOptionRows())
        if (commands == 0 || (row.commands & commands)) names.insert(row.name);
    return names;
}

class CliCompletion : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(cwd.file("a dir"));
        dbtest::writeFile(cwd.file("notes.txt"), "");
        dbtest::writeFile(home.file("bands.1st"),
                          "All||\r\n49 mb|5900|6200\r\n31 mb|9400|9900\r\n");
        completion.cwd = cwd.path();
    }

    TempDir cwd, home;
    Completion completion;
};

TEST_F(CliCompletion, OffersEachCommandExactlyTheOptionsOfTheTable) {
    // Before the command any option may come (the command follows).
    EXPECT_EQ(completion.offers({"ondalis-cli", "--"}), optionsOf(0));
    for (const CliCommandRow &c : cliCommandRows()) {
        SCOPED_TRACE(commandWord(c));
        EXPECT_EQ(completion.offers({"ondalis-cli", commandWord(c), "--"}),
                  optionsOf(commandBit(c.command)));
        // The options after one that takes a value, which is skipped.
        EXPECT_EQ(completion.offers({"ondalis-cli", "--home", "x", commandWord(c), "--"}),
                  optionsOf(commandBit(c.command)));
    }
    Offers commands;
    for (const CliCommandRow &c : cliCommandRows())
        if (c.name) commands.insert(c.name);
    EXPECT_EQ(completion.offers({"ondalis-cli", ""}), commands);
}

TEST_F(CliCompletion, OffersAfterAnOptionWhatItsValueIs) {
    for (const CliOptionRow &row : cliOptionRows()) {
        if (row.value == CliValue::None) continue;
        SCOPED_TRACE(row.name);
        const CliCommandRow *command = nullptr;
        for (const CliCommandRow &c : cliCommandRows())
            if (!command && (row.commands & commandBit(c.command))) command = &c;
        ASSERT_NE(command, nullptr);
        Offers expected;
        switch (row.value) {
            case CliValue::Choice:
                // The choices that command reads.
                for (const CliChoice &choice : row.choices)
                    if (choice.commands == 0 || (choice.commands & commandBit(command->command)))
                        expected.insert(choice.word);
                break;
            case CliValue::File:
                expected = {"a dir", "notes.txt"};
                break;
            case CliValue::Directory:
                expected = {"a dir"};
                break;
            case CliValue::BandName:
                expected = {"All", "49 mb", "31 mb"};
                break;
            case CliValue::None:
            case CliValue::Text:
            case CliValue::Number:
                break;
        }
        EXPECT_EQ(completion.offers(
                      {"ondalis-cli", "--home", home.path(), commandWord(*command), row.name, ""}),
                  expected);
        // Written as --name=value.
        EXPECT_EQ(completion.offers(
                      {"ondalis-cli", "--home", home.path(), commandWord(*command), row.name, "="}),
                  expected);
    }
}

TEST_F(CliCompletion, BandNamesComeFromTheBandFileOfTheProgramDirectory) {
    const std::vector<std::string> find{"ondalis-cli", "--home", home.path(), "find", "--band"};
    const auto band = [&](std::vector<std::string> words, const std::string &typed) {
        words.push_back(typed);
        return completion.offers(words);
    };
    // What is typed so far, bare or quoted, and --home=DIR.
    EXPECT_EQ(band(find, "4"), Offers{"49 mb"});
    EXPECT_EQ(band(find, "\"49 "), Offers{"49 mb"});
    EXPECT_EQ(band(find, "49\\ m"), Offers{"49 mb"});
    EXPECT_EQ(band({"ondalis-cli", "--home", "=", home.path(), "chart", "--band", "="}, "3"),
              Offers{"31 mb"});

    // bands.ini, once there, is the band file; its Latin-1 names reach a UTF-8
    // terminal in UTF-8.
    dbtest::writeFile(home.file("bands.ini"), "Tropical \xE9t\xE9|2300|5060\r\nMW|525|1705\r\n");
    EXPECT_EQ(band(find, ""), (Offers{"Tropical \xE9t\xE9", "MW"}));
    completion.locale = "C.UTF-8";
    EXPECT_EQ(band(find, "T"), Offers{"Tropical \xC3\xA9t\xC3\xA9"});

    // Without --home, the directory ondalis-cli says it uses: here $ONDALIS_HOME.
    completion.ondalisHome = home.path();
    const std::string program = std::string(ONDALIS_BIN_DIR) + "/ondalis-cli";
    EXPECT_EQ(band({program, "find", "--band"}, "M"), Offers{"MW"});
    EXPECT_EQ(band({"ondalis-cli", "find", "--band"}, "M"), Offers{"MW"});
}

}  // namespace
