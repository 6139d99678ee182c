#pragma once

namespace ZUNO
{

// What the console prints for "help", "?" and at the start, as a player reads it: the unit tests of the
// interface and the runs of the real program compare with this one text.
inline const char* const HELP_TEXT =
    "Z.U.N.O. console UI\n"
    "known commands:\n"
    "\thelp\tThis help\n"
    "\n\thack <CODE>\tStart hacking against a country\n"
    "\tcancel <CODE>\tStop hacking against a country\n"
    "\n\thunt <CODE>\tStart hunting for humans\n"
    "\n\tmake <CODE> [maxlevel]\tCreate autonome weapons in target country; optionally stop "
    "at a max level\n"
    "\tmove <FROM> <TO> <AMOUNT>\tMove forces between countries\n"
    "\n\tpause\tpause game\n"
    "\tresume\tresume game\n"
    "\n\tdiplomacy <CODE>\tShow diplomacy relations of the country\n"
    "\n\t<ENTER>\tShow world/countries status\n"
    "\n\tquit\tExit from Z.U.N.O.\n"
    "\thistory [<CODE> | csv <FILE>]\tShow the world's or a country's history, or write every day to a "
    "CSV file\n";

} // namespace ZUNO
