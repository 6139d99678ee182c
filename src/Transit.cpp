#include "Transit.h"

#include "Config.h"
#include "Country.h"
#include "Logger.h"
#include "RecordReader.h"
#include "SaveLoad.h"
#include "World.h"
#include "Zuno.h"

#include <cxxabi.h>
#include <cstdlib>
#include <ostream>
#include <typeinfo>
#include <vector>

namespace ZUNO
{

namespace
{

// A free list of the blocks of one size: each kept block holds the next one's address. The game core is
// single-threaded.
struct FreeBlocks
{
    std::size_t size = 0;
    void* head = nullptr;
};
FreeBlocks freeblocks[2];

FreeBlocks* freeBlocksFor(std::size_t size)
{
    for (FreeBlocks& blocks : freeblocks)
    {
        if (blocks.size == 0)
            blocks.size = size;
        if (blocks.size == size)
            return &blocks;
    }
    return nullptr;
}

// The class name as a reader knows it ("ZUNO::Missile"), for the arrival log line.
std::string typeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    free(demangled);
    return name;
}

// A loaded transit may name a code that no country has; its log lines show the gap instead of failing.
std::string codeOf(const Country* c)
{
    return c ? c->getCode() : std::string("(none)");
}

} // namespace

const Transit::Kind Transit::ARMY = {Config::ARMY_MOVING_PER_HOUR,
                                     &Country::zunoweaponlevel,
                                     &Country::weaponlevel,
                                     "ERROR: Can't move army from ",
                                     " to ",
                                     "Transit initialized"};

Transit::Transit() {}

Transit::Transit(const std::string& from, const std::string& to, int amount, Owner owner)
    : amount(amount), owner(owner)
{
    World* w = getWorld();
    starttimestamp = w->getTime();
    this->from = w->getCountry(from);
    this->to = w->getCountry(to);
}

bool Transit::hasArrived()
{
    if (isDue())
    {
        if (to)
        {
            to->*(owner == ZUNO ? &Country::zunoweaponlevel : &Country::weaponlevel) += amount;
            to->markChanged();
        }
        arrived = true;
    }
    return arrived;
}

void Transit::initialize()
{
    initializeAs(ARMY);
}

char Transit::getSaveCode() const
{
    return 'T';
}

// Save code and source, destination, amount, owner, arrival, departure and the arrived flag, joined by ':'.
std::string Transit::getSaveString() const
{
    std::string out;
    appendSaveString(out);
    return out;
}

void Transit::appendSaveString(std::string& out) const
{
    out += getSaveCode();
    if (from)
        out += from->getCode();
    out += ':';
    if (to)
        out += to->getCode();
    out += ':';
    RecordReader::appendNumber(amount, out);
    out += owner == ZUNO ? ":Z:" : ":H:";
    RecordReader::appendNumber(endtimestamp, out);
    out += ':';
    RecordReader::appendNumber(starttimestamp, out);
    out += arrived ? ":1" : ":0";
}

// Both ends must be countries of the world: a transit that arrives nowhere would deliver to nothing.
// Nothing changes unless the whole record checks out.
bool Transit::loadFromString(std::string_view data)
{
    if (data.empty() || data[0] != getSaveCode())
    {
        ZUNO_LOG(ERROR) << "ERROR: Invalid save string!" << std::endl;
        return false;
    }
    // One list of views serves every record: a load reads every army and missile in flight.
    static thread_local std::vector<std::string_view> tokens;
    RecordReader::splitViews(data.substr(1), ':', tokens);
    RecordReader in(tokens, 0, getSaveCode() == 'M' ? "MISSILE save string" : "TRANSIT save string");
    std::string fromcode;
    std::string tocode;
    std::string_view ownercode;
    int newamount = 0;
    long long newend = 0;
    long long newstart = 0;
    bool newarrived = false;
    if (!in.token(fromcode) || !in.token(tocode))
        return in.fail("the record ends before its destination");
    Country* newfrom = getWorld()->getCountry(fromcode);
    Country* newto = getWorld()->getCountry(tocode);
    if (!newfrom || !newto)
        return in.fail("no country " + RecordReader::printable(newfrom ? tocode : fromcode));
    if (!in.number("amount", newamount, 0, SaveLoad::MAX_LEVEL))
        return false;
    if (!in.token(ownercode) || (ownercode != "Z" && ownercode != "H"))
        return in.fail("owner is neither Z nor H");
    if (!in.number("endtimestamp", newend, 0, SaveLoad::MAX_TICKS) ||
        !in.number("starttimestamp", newstart, 0, SaveLoad::MAX_TICKS) || !in.flag("arrived", newarrived) ||
        !in.finished())
        return false;

    from = newfrom;
    to = newto;
    amount = newamount;
    owner = ownercode == "Z" ? ZUNO : HUMAN;
    endtimestamp = newend;
    starttimestamp = newstart;
    arrived = newarrived;
    return true;
}

void Transit::initializeAs(const Kind& kind)
{
    // A code that named no country: invalid, and no country is touched.
    if (!from || !to)
    {
        amount = 0;
        return;
    }

    const long long distance = getWorld()->getDistance(from->getCode(), to->getCode());
    endtimestamp = starttimestamp + (Config::TICKS_PER_HOUR * distance) / kind.movingperhour;
    // Even a move within one country takes a tick, so it never arrives in the update that made it.
    if (endtimestamp == starttimestamp)
        endtimestamp += 1;

    if (amount < 1)
        amount = 0;
    else
    {
        int& forces = from->*(owner == ZUNO ? kind.zunoforces : kind.humanforces);
        if (amount > forces)
        {
            ZUNO_LOG(ERROR) << kind.refusal << from->getCode() << kind.refusaljoin << to->getCode()
                            << std::endl;
            amount = 0;
        }
        else
        {
            forces -= amount;
            from->markChanged();
        }
    }
    ZUNO_LOG(DEBUG) << kind.initialized << std::endl;
}

bool Transit::isDue()
{
    if (arrived || getWorld()->getTime() <= endtimestamp)
        return false;
    ZUNO_LOG(DEBUG) << typeName(typeid(*this)) << " arrived: from " << codeOf(from) << " to " << codeOf(to)
                    << ", amount: " << amount << ", owner: " << static_cast<int>(owner) << std::endl;
    return true;
}

World* Transit::getWorld()
{
    if (!world)
        world = Zuno::instance()->getWorld();
    return world;
}

void* Transit::operator new(std::size_t size)
{
    FreeBlocks* blocks = freeBlocksFor(size);
    if (!blocks || !blocks->head)
        return ::operator new(size);
    void* p = blocks->head;
    blocks->head = *static_cast<void**>(p);
    return p;
}

void Transit::operator delete(void* p, std::size_t size)
{
    FreeBlocks* blocks = freeBlocksFor(size);
    if (!blocks)
    {
        ::operator delete(p);
        return;
    }
    *static_cast<void**>(p) = blocks->head;
    blocks->head = p;
}

} // namespace ZUNO
