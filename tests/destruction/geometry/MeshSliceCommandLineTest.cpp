// The slicing tool's command line: what it accepts and the message for each mistake.

#include <gtest/gtest.h>

#include "app/meshslice/MeshSliceCommandLine.h"

using engine::Vector3;
using Action = MeshSliceCommandLine::Action;

// Numbers after the input fill the normal first, then the optional point: three leave the point
// unset, six set both. The dot in "dir.v2" checks that the default prefix loses only the file's
// extension; cutting at the first dot would give "dir".
TEST(MeshSliceCommandLineTest, AcceptsThePlaneWithAndWithoutAPointAndAPrefix) {
    const MeshSliceCommandLine a = MeshSliceCommandLine::Parse({"dir.v2/rock.obj", "0", "1", "0.5"});
    ASSERT_EQ(a.action, Action::Slice) << a.error;
    EXPECT_EQ(a.input, "dir.v2/rock.obj");
    EXPECT_EQ(a.normal, Vector3(0, 1, 0.5f));
    EXPECT_FALSE(a.point.has_value());
    EXPECT_EQ(a.OutputPrefix(), "dir.v2/rock");

    // Here the option comes before the input, and "-3" has to be read as a coordinate although it
    // starts with a dash like a flag.
    const MeshSliceCommandLine b =
        MeshSliceCommandLine::Parse({"-o", "out/cut", "rock", "1", "0", "0", "2", "-3", "4"});
    ASSERT_EQ(b.action, Action::Slice) << b.error;
    // Fatal on purpose, because the next line dereferences the optional.
    ASSERT_TRUE(b.point.has_value());
    EXPECT_EQ(*b.point, Vector3(2, -3, 4));
    EXPECT_EQ(b.OutputPrefix(), "out/cut");
    // Help wins even though one number alone would be a count error.
    EXPECT_EQ(MeshSliceCommandLine::Parse({"x.obj", "1", "--help"}).action, Action::Help);
}

TEST(MeshSliceCommandLineTest, MistakesAreNamedAndCountedAsTyped) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The row ending in "-o", "p" still reports 5 numbers, so the option and its value stay out of
    // the count. The rows with "x", "inf" and the zero normal have a valid count of three, so only
    // the values can be refused.
    const Case cases[] = {
        {{}, "expected an input file and 3 or 6 numbers, got nothing"},
        {{"a.obj"}, "expected an input file and 3 or 6 numbers, got an input file and no numbers"},
        {{"a.obj", "1"}, "expected an input file and 3 or 6 numbers, got an input file and 1 number"},
        {{"a.obj", "1", "2", "3", "4", "5"},
         "expected an input file and 3 or 6 numbers, got an input file and 5 numbers"},
        {{"a.obj", "1", "2", "3", "4", "5", "-o", "p"},
         "expected an input file and 3 or 6 numbers, got an input file and 5 numbers"},
        {{"a.obj", "1", "2"}, "expected an input file and 3 or 6 numbers, got an input file and 2 numbers"},
        {{"a.obj", "1", "2", "3", "-o"}, "-o needs a prefix"},
        {{"a.obj", "1", "x", "3"}, "\"x\" is not a finite number"},
        {{"a.obj", "1", "2", "inf"}, "\"inf\" is not a finite number"},
        {{"a.obj", "0", "0", "0"}, "the plane normal must not be zero"},
    };
    for (const Case& c : cases) {
        const MeshSliceCommandLine r = MeshSliceCommandLine::Parse(c.args);
        EXPECT_EQ(r.action, Action::Error) << c.error;
        EXPECT_EQ(r.error, c.error);
    }
    // The usage text names every flag.
    for (const char* flag : {"-o <prefix>", "-h, --help", "<px> <py> <pz>"})
        EXPECT_NE(std::string(MeshSliceCommandLine::Usage()).find(flag), std::string::npos) << flag;
}
