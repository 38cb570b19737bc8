"""The built-in sounds, one for each name of SoundEnum."""

from kit.sound import chime, music, rustle, silence, slide, speech

SPOKEN = {
    "NetLoad": "正在加载，请等一等",
    "GameStart": "游戏开始啦",
    "DecorateCakeWithFruit": "用水果装饰蛋糕吧",
    "ClickRemind": "小朋友，点一点吧",
    "ChoiceRemind": "小朋友，选一选吧",
    "LongPressRemind": "用小手按住不要放哦",
    "LetsPaint": "我们来涂颜色吧",
    "GiveItAtry": "我们来试一试吧",
    "ChallengeSmall": "宝贝，来挑战一下吧",
    "ChallengeBig": "小朋友，来挑战一下吧",
    "CurrMonthIntroduce": "来看看这个月有什么好玩的吧",
    "LetUsTest": "我们来测一测吧",
    "LetsPaintAndNext": "涂好颜色，再点下一步吧",
    "LetsStickers": "选一张贴纸贴上去吧",
    "MultipleChoiceRemind": "把对的都选出来吧",
    "gametipSound": "听一听，点一点吧",
    "endgameSound1": "字母饼干做好啦",
    "phonetic_endgameSound1": "拼音饼干做好啦",
    "endgameSound2": "谢谢你，下次再来玩吧",
    "Choice_timu": "选一个小伙伴一起出发吧",
    "Choice_tumbo": "你好，我们出发吧",
    "Choice_zr": "我准备好啦",
    "Choice_pnd": "一起去太空吧",
    "Insuffenergy": "能量不够了，快来帮帮我",
    "Birdge_gohome": "小桥断了，帮我回家吧",
    "Bridge_timu1": "听一听，把对的木箱放到桥上",
    "Bridge_timu2_1": "请找到字母",
    "Bridge_timu2_2": "把它放到桥上",
    "phoneticBridge_timu2_1": "请找到拼音",
    "phoneticBridge_timu2_2": "把它放到桥上",
    "Bridge_Promptvoice": "快来搭小桥吧",
    "Bridge_Highfive": "我们来击个掌吧",
    "Bridge_Seeyou": "我到家啦，再见",
    "Bridge_dahao": "小桥搭好啦",
    "choicegoalkeeper": "选一个守门员吧",
    "soccer_title": "点球大战",
    "soccer_maintimu": "听一听，把球踢向对的那一边",
    "soccer_failSound": "没关系，再试一次",
    "soccer_Roundone": "第一回合",
    "soccer_Roundtwo": "第二回合",
    "soccer_Roundthree": "第三回合",
    "soccer_tipSound": "点一点箭头，射门吧",
    "soccer_hemapu": "河马来啦",
    "soccer_lupu": "小鹿来啦",
    "soccer_xiangpu": "大象来啦",
    "soccer_playnext": "下次再来踢球吧",
    "ballom_title": "戳气球",
    "ballom_guide": "听一听，点破对的气球",
    "ballom_gameend": "下次再来玩吧",
    "ballom_tip": "快点一点气球吧",
    "adventure_title": "去探险啦",
    "adventure_gametimu": "听一听，找到对的宝箱",
    "adventure_timu1": "前面过不去了，快找道具吧",
    "adventure_timu2": "又被挡住了，快找道具吧",
    "adventure_timu3": "最后一关，快找道具吧",
    "adventure_tipsound": "听一听，选一选吧",
    "song_title": "一起来唱歌",
    "song_choiceicon": "选一个你喜欢的头像吧",
    "song_iconend": "真好看，准备唱歌啦",
    "song_clickrecord": "点一点话筒，开始唱吧",
    "WordMulti_tip": "把这个字都找出来吧",
    "bridge_gohome": "帮我过桥回家吧",
    "bridge_qiaobad": "哎呀，小桥坏了",
    "bridge_tip": "选一个木箱，放到桥上吧",
    "secondary_develop": "我们来拓展一下吧",
    "secondary_happy": "快乐时间到啦",
    "bigchallenge_Prompt": "快来选出答案吧",
    "bigchallenge_exit": "挑战还没结束，要离开吗",
    "bigchallenge_tryagain": "再试一次吧",
    "ChineseCharacterGameTip": "听一听，找出这个字吧",
}

# A little fanfare comes first.
PRAISED = {
    "GameOver": "全部完成，你真棒",
    "soccer_success": "进球啦",
    "soccer_successend": "三个球都进啦",
    "soccer_gongxi": "恭喜你，赢得了比赛",
    "ballom_clickend": "找对啦",
    "ballom_clicksucces": "全都找到啦",
    "ballom_finish": "礼物都是你的啦",
    "adventure_success1": "过去啦，真棒",
    "adventure_success2": "又过了一关",
    "adventure_success3": "探险成功啦",
    "song_songend": "唱得真好听",
    "bridge_success1": "放对啦",
    "bridge_success2": "真厉害",
    "bridge_success3": "小桥修好啦",
    "bigchallengeendSound": "挑战完成啦",
}


def effects():
    right, wrong = chime("E5 G5 C6"), chime("E4 C4", 0.18, 0.45)
    click, thud = slide(700, 1100, 0.08), slide(220, 90, 0.18)
    sparkle, celebration = chime("C6 E6 G6 E6 G6 C7", 0.07), chime("C5 E5 G5 C6 - G5 C6", 0.13, 0.8)
    return {
        "GameBgm": music(),
        **dict.fromkeys(["AnswerCorrect", "bigchallenge_correct"], right),
        **dict.fromkeys(["AnswerWrong", "bigchallenge_wrong"], wrong),
        **dict.fromkeys(["ClickSound", "ClickAudio", "dianjiSound", "song_dianji", "bridge_dianji"], click),
        **dict.fromkeys(["yazimu", "bisdown", "gaizi", "soccer_tick", "bridge_muzhuang"], thud),
        **dict.fromkeys(["StarsFlyIntoBox", "adventure_prop", "gamelist_baoxiang", "zfinishSound"], sparkle),
        **dict.fromkeys(["NextQuestion", "gamelist_caidai", "thinklist_caidai"], celebration),
        "soccer_clickcard": chime("G5 C6"),
        "changeSound": chime("C5 D5 E5 G5", 0.06),
        "bigchallengecount": chime("C5 C5 C5 C6", 1, 0.4),
        "KaCha": rustle(0.05, 1) + silence(0.06) + rustle(0.09, 2),
        "PageTurn": rustle(0.35),
        "pense": rustle(0.8, 2) * 0.5,
        "ballom_blast": rustle(0.06, 1) & slide(500, 120, 0.15),
        "ballom_giftdrop": slide(1100, 300, 0.5) + thud,
        "Lasersound": slide(1600, 300, 0.3) + slide(1600, 300, 0.3),
        "Takeoffsound": slide(120, 900, 1.4) & rustle(1.6, 24),
        "Landingsound": slide(900, 120, 1.4) & rustle(1.6, 24),
    }


def build(out):
    fanfare = chime("C5 E5 G5 C6", 0.09, 0.4)
    spoken = {name: speech(text) for name, text in SPOKEN.items()}
    praised = {name: fanfare + speech(text) for name, text in PRAISED.items()}
    for name, sound in (spoken | praised | effects()).items():
        out.packaged(f"Resources/sounds/{name}.mp3", sound)
