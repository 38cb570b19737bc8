// Content that is well formed and wrong: a reply whose list is empty, whose number is -1 or beyond an int, whose key is
// gone or whose object is a list, a package whose skeleton has lost its animations. Each spoil changes one place, and
// is found again by its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tumbo::demo {

struct Spoil {
  enum Way {
    // A place in a JSON reply.
    EmptyList,  // []
    OneItem,    // the first item only
    MinusOne,   // -1, as a number or as text, as the place had it
    Zero,
    Huge,             // 1,000,000
    EmptyText,        // ""
    KeyRemoved,       // the member is gone from its object
    Null,             // null
    NotANumber,       // "abc" in the place of a number
    BeyondInt,        // 2147483648, one more than the largest int
    Enormous,         // 1e300
    Half,             // 0.5 in the place of a whole number
    ListAsObject,     // {} in the place of a list
    ObjectAsList,     // [] in the place of an object
    FirstDoubled,     // the first item twice, then the others
    IndexPastEnd,     // a whole number, or the last of a list of them in a text, one past its object's longest list
    OtherKindOfFile,  // a file's record with the address and size of a file of another kind, in `with`
    // A skeleton in a package: `place` is the entry of the bundle and the skeleton's name, "Android/spine.click|rig".
    NoAnimations,      // "animations" is {}
    WithoutAnimation,  // the one named `animation` is gone
    MissingSkeleton,   // its data and its atlas are gone from the bundle
  };

  Way way = EmptyList;
  // In a reply, a JSON pointer in which a step into a text that holds JSON, as the course API nests its content,
  // reads that JSON.
  std::string place;
  std::string animation;
  // What IndexPastEnd puts in, or the record whose file OtherKindOfFile points at, as JSON.
  std::string with;

  // Such as "/data/pieceList emptied" or "Android/spine.click|rig without the animation \"disappear\"".
  std::string Name() const;
};

// Every spoil of every list, number and text of `body`, of a reply that is JSON. None for one that is not.
std::vector<Spoil> SpoilsOfReply(std::string_view body);
// Every spoil of every skeleton of the bundles in `package`, a zip of bundles as the loaders unpack it.
std::vector<Spoil> SpoilsOfPackage(const std::string& package);

// The reply or package with the one change; none when the place is not there.
std::optional<std::string> Spoiled(std::string_view body, const Spoil& spoil);

}  // namespace tumbo::demo
