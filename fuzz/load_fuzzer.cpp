// Loads any bytes as a save file into a game under way that every input starts afresh. A refused file must
// leave the game exactly as it was; an accepted one must go on for a while, save, and load back to the same
// records (or be refused for a value that the play carried past the limits).
//
// Inputs that begin with '!' (no save file does) are edits of a good save of a game under way instead:
// mutated files almost never pass the checks, so the games that do load would otherwise hardly ever run.

#include "FuzzGame.h"

#include "RecordReader.h"
#include "SaveLoad.h"
#include "World.h"

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using ZUNO::FuzzGame;
using ZUNO::RecordReader;
using ZUNO::SaveLoad;

namespace
{

std::string join(const std::vector<std::string>& parts, char separator)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (i)
            text += separator;
        text += parts[i];
    }
    return text;
}

// One edit: record, field, part of a field holding ':' (an army or missile), kind and new value. A
// "code=value" entry keeps its code. False when the input has no whole edit left. A record is taken apart
// into its fields at its first edit and joined again once, at the end: an input holds hundreds of edits.
bool applyEdit(const uint8_t* data, size_t size, size_t& pos, const std::vector<std::string>& records,
               std::vector<std::vector<std::string>>& edited)
{
    if (pos + 4 > size)
        return false;
    const size_t index = data[pos] % records.size();
    std::vector<std::string>& fields = edited[index];
    if (fields.empty())
        fields = RecordReader::split(records[index], ',');
    std::string& field = fields[data[pos + 1] % fields.size()];
    std::vector<std::string> parts = RecordReader::split(field, ':');
    std::string& part = parts[data[pos + 2] % parts.size()];
    const int kind = data[pos + 3] % 3;
    pos += 4;

    std::string value;
    if (kind == 0 && pos + 8 <= size)
    {
        long long number = 0;
        memcpy(&number, data + pos, sizeof(number));
        value = std::to_string(number);
        pos += 8;
    }
    else if (kind == 1 && pos + 1 <= size)
    {
        value = std::to_string(static_cast<int8_t>(data[pos]));
        pos += 1;
    }
    else if (kind == 2 && pos + 4 <= size)
    {
        float number = 0.0f;
        memcpy(&number, data + pos, sizeof(number));
        value = RecordReader::formatFloat(number);
        pos += 4;
    }
    else
        return false;

    const size_t equals = part.find('=');
    part = equals == std::string::npos ? value : part.substr(0, equals + 1) + value;
    field = join(parts, ':');
    return true;
}

// A plain save file of the game under way with the input's edits. No value holds ',' or ':', so the
// fields of an edited record split as they were joined.
std::string editedGame(const std::vector<std::string>& records, const uint8_t* data, size_t size)
{
    std::vector<std::vector<std::string>> edited(records.size());
    size_t pos = 1;
    while (applyEdit(data, size, pos, records, edited))
    {
    }
    std::string contents = "ZUNOV0.0.7/0.10N\n";
    for (size_t i = 0; i < records.size(); ++i)
        contents += (edited[i].empty() ? records[i] : join(edited[i], ',')) + "\n";
    return contents;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The edits start from the game under way; the loads go into the same game a little later, as when a
    // player loads an older save.
    static FuzzGame& game = FuzzGame::shared();
    static const std::vector<std::string> midgame = []
    {
        std::vector<std::string> records = game.records();
        game.step(1500);
        game.keep();
        return records;
    }();
    const FuzzGame::ResetAtEnd reset(game);
    const bool edits = size > 0 && data[0] == '!';
    const std::string contents =
        edits ? editedGame(midgame, data, size) : std::string(reinterpret_cast<const char*>(data), size);

    if (!SaveLoad().loadContents(contents, "fuzz input"))
    {
        FuzzGame::require(game.unchanged(), "a refused file changed the game");
        return 0;
    }

    // The loaded game runs on: a frame, an hour, and a day at the default speed. Its save goes through the
    // file's writer into memory.
    game.step(16);
    game.step(900);
    game.step(21600);
    std::string saved;
    game.clearErrors();
    if (!SaveLoad().saveToString(saved, true))
    {
        if (!game.world()->hasEnded())
            fprintf(stderr, "%s", game.errors().c_str());
        FuzzGame::require(game.world()->hasEnded(), "a running game could not be saved");
        return 0;
    }
    // Play from a game at the limits may carry a value past them (a level that an arrival raises, the
    // missiles in flight after countries near the nuclear limit strike back); such a save is refused for
    // that value. Anything else must load as it was saved.
    const std::vector<std::string> records = game.records();
    game.clearErrors();
    if (!SaveLoad().loadContents(saved, "fuzz save"))
    {
        const bool pastlimits = game.errors().find(" out of range") != std::string::npos;
        if (!pastlimits)
            fprintf(stderr, "%s", game.errors().c_str());
        FuzzGame::require(pastlimits, "a saved game did not load");
        return 0;
    }
    FuzzGame::require(game.records() == records, "a saved game loaded as another");
    return 0;
}
