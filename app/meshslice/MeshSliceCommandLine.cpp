/*
 * Parses the slicing tool's arguments into one result, whose action tells the caller whether to
 * cut, print the usage or report an error. Parse first separates the options from the positional
 * words, then checks their count, the numbers and the normal, and returns through Failed at the
 * first problem. OutputPrefix works out the output name afterwards from what Parse stored.
 */
#include "MeshSliceCommandLine.h"

#include <charconv>
#include <cmath>

#include "engine/base/TextForm.h"

namespace {

// The whole text must be one finite number: "1.5x" leaves characters over, and "inf" and "nan" do
// parse but fail isfinite.
bool ParseNumber(const std::string& text, float& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

MeshSliceCommandLine Failed(std::string error) {
    MeshSliceCommandLine result;
    result.action = MeshSliceCommandLine::Action::Error;
    result.error = std::move(error);
    return result;
}

// "an input file and 5 numbers", counting what the person typed besides "-o <prefix>".
std::string Counted(size_t positional) {
    if (positional == 0) return "nothing";
    const size_t numbers = positional - 1;
    if (numbers == 0) return "an input file and no numbers";
    return engine::Format("an input file and {0} number{1}", static_cast<int64_t>(numbers), numbers == 1 ? "" : "s");
}

}  // namespace

const char* MeshSliceCommandLine::Usage() {
    return "usage: meshslice <input.obj> <nx> <ny> <nz> [<px> <py> <pz>] [-o <prefix>]\n"
           "  cuts the mesh by the plane with normal (nx, ny, nz) through (px, py, pz) (default: the\n"
           "  centre of the mesh's box) and writes <prefix>_top.obj (the side the normal points to)\n"
           "  and <prefix>_bottom.obj\n"
           "  -o <prefix>  output prefix (default: the input path without \".obj\")\n"
           "  -h, --help   print this text\n";
}

MeshSliceCommandLine MeshSliceCommandLine::Parse(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    std::string prefix;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-h" || args[i] == "--help") {
            MeshSliceCommandLine help;
            help.action = Action::Help;
            return help;
        }
        if (args[i] == "-o") {
            if (i + 1 >= args.size()) return Failed("-o needs a prefix");
            prefix = args[++i];
            continue;
        }
        // Just the options above are recognised, so a negative number such as "-1" lands here as
        // it should.
        positional.push_back(args[i]);
    }
    // 4 is the file and the normal, 7 adds the point. This also keeps the index into numbers at 5
    // or below.
    if (positional.size() != 4 && positional.size() != 7) {
        return Failed("expected an input file and 3 or 6 numbers, got " + Counted(positional.size()));
    }
    float numbers[6] = {};
    for (size_t i = 1; i < positional.size(); ++i) {
        if (!ParseNumber(positional[i], numbers[i - 1])) {
            return Failed("\"" + positional[i] + "\" is not a finite number");
        }
    }
    MeshSliceCommandLine result;
    result.action = Action::Slice;
    result.input = positional[0];
    result.prefix = prefix;
    result.normal = engine::Vector3(numbers[0], numbers[1], numbers[2]);
    // Compares the squared length, so a length below about 0.00001 counts as zero. The normal is
    // stored as typed, not scaled to length one.
    if (result.normal.SqrMagnitude() < 1e-10f) return Failed("the plane normal must not be zero");
    if (positional.size() == 7) result.point = engine::Vector3(numbers[3], numbers[4], numbers[5]);
    return result;
}

std::string MeshSliceCommandLine::OutputPrefix() const {
    if (!prefix.empty()) return prefix;
    const size_t dot = input.rfind('.');
    const size_t slash = input.find_last_of("/\\");
    // The dot must follow the last separator, or a folder name would be cut: "models/car.obj"
    // gives "models/car", but "parts.v2/car" stays whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return input.substr(0, dot);
    return input;
}
