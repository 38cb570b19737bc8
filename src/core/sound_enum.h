// The built-in sounds. Each is the packaged file Resources/sounds/<name>.mp3.
#pragma once

#include <string_view>

namespace tumbo {

// clang-format off
#define TUMBO_SOUNDS(X) \
  X(NetLoad) X(GameBgm) X(GameStart) X(AnswerCorrect) X(AnswerWrong) X(GameOver) X(NextQuestion) \
  X(DecorateCakeWithFruit) X(ClickRemind) X(ChoiceRemind) X(LongPressRemind) X(LetsPaint) X(GiveItAtry) \
  X(ChallengeSmall) X(ChallengeBig) X(CurrMonthIntroduce) X(KaCha) X(LetUsTest) X(StarsFlyIntoBox) \
  X(LetsPaintAndNext) X(LetsStickers) X(MultipleChoiceRemind) X(ClickSound) X(yazimu) X(pense) X(dianjiSound) \
  X(bisdown) X(gaizi) X(gametipSound) X(endgameSound1) X(endgameSound2) X(zfinishSound) X(changeSound) \
  X(Choice_timu) X(Choice_tumbo) X(Choice_zr) X(Choice_pnd) X(Insuffenergy) X(Lasersound) X(Takeoffsound) \
  X(Landingsound) X(Birdge_gohome) X(Bridge_timu1) X(Bridge_timu2_1) X(Bridge_timu2_2) X(Bridge_Promptvoice) \
  X(Bridge_Highfive) X(Bridge_Seeyou) X(Bridge_dahao) X(choicegoalkeeper) X(soccer_clickcard) X(soccer_maintimu) \
  X(soccer_failSound) X(soccer_success) X(soccer_successend) X(soccer_Roundone) X(soccer_Roundtwo) \
  X(soccer_Roundthree) X(soccer_tick) X(soccer_tipSound) X(soccer_hemapu) X(soccer_lupu) X(soccer_xiangpu) \
  X(soccer_gongxi) X(soccer_playnext) X(soccer_title) X(ballom_title) X(ballom_guide) X(ballom_clickend) \
  X(ballom_clicksucces) X(ballom_gameend) X(ballom_finish) X(ballom_tip) X(ballom_blast) X(ballom_giftdrop) \
  X(adventure_title) X(adventure_gametimu) X(adventure_timu1) X(adventure_timu2) X(adventure_timu3) \
  X(adventure_success1) X(adventure_success2) X(adventure_success3) X(adventure_tipsound) X(adventure_prop) \
  X(song_title) X(song_choiceicon) X(song_iconend) X(song_clickrecord) X(song_songend) X(song_dianji) \
  X(gamelist_baoxiang) X(gamelist_caidai) X(thinklist_caidai) X(ClickAudio) X(PageTurn) X(WordMulti_tip) \
  X(bridge_gohome) X(bridge_qiaobad) X(bridge_success1) X(bridge_success2) X(bridge_success3) X(bridge_dianji) \
  X(bridge_muzhuang) X(bridge_tip) X(bigchallengecount) X(secondary_develop) X(secondary_happy) \
  X(bigchallengeendSound) X(bigchallenge_Prompt) X(bigchallenge_exit) X(bigchallenge_tryagain) \
  X(bigchallenge_correct) X(bigchallenge_wrong) X(ChineseCharacterGameTip) X(phonetic_endgameSound1) \
  X(phoneticBridge_timu2_1) X(phoneticBridge_timu2_2)
// clang-format on

enum class SoundEnum {
// The enumerators number from 0 in list order, so NetLoad is 0, GameBgm is 1 and GameStart is 2.
// Inserting or moving a name shifts the numbers of those after it, which matters wherever a number
// rather than a name is kept.
#define TUMBO_ENUMERATOR(name) name,
  // The list takes a macro as its argument and applies it to each name in turn. The last comma it
  // leaves is allowed in an enum as in an array initialiser.
  TUMBO_SOUNDS(TUMBO_ENUMERATOR)
#undef TUMBO_ENUMERATOR
};

// Built from the same list as the enum, so the text at an index is the name of the enumerator with
// that value; a separate hand-written table could drift out of step. The # operator turns the name
// itself into text, letter for letter and case included, so renaming an entry also changes the
// text that NameOf gives for it.
inline constexpr std::string_view kSoundNames[] = {
#define TUMBO_NAME(name) #name,
    TUMBO_SOUNDS(TUMBO_NAME)
#undef TUMBO_NAME
};

// The enumerator's value is the index: AnswerCorrect is 3, and kSoundNames[3] is "AnswerCorrect".
// There is no range check, so `sound` has to be a listed enumerator and not an arbitrary number
// cast to the enum. The view points at a string literal and stays valid for the whole run.
constexpr std::string_view NameOf(SoundEnum sound) { return kSoundNames[static_cast<int>(sound)]; }

}  // namespace tumbo
