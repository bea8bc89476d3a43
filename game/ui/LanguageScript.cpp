/*
 * Holds the wording as constant arrays and finds the language to read them in. A lookup starts at
 * Get, which asks CurLanguage when no language is given, checks both indexes and hands back a view
 * of the literal; a text with a placeholder then goes through Format with its values. Position
 * alone ties a text to its key, so the two language blocks of a table must list the same texts in
 * the same order. The literals live as long as the program, so a view from Get stays valid and can
 * be kept without a copy.
 */
#include "game/ui/LanguageScript.h"

#include "engine/core/Object.h"
#include "game/core/Managers.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowSettings.h"

namespace ho {

// The two-argument Get calls this on each lookup and does not keep the result, so a change of
// curLanguage counts from the next lookup on. A string already copied into a label does not follow
// by itself: the label has to be filled again. The result is the first index of a table: with 0,
// Get(questNames, 2) reads questNames[0][2], "Sleep", and with 1 it reads questNames[1][2],
// "Поспать".
int LanguageScript::CurLanguage() {
    // The order of the two tests matters: windowSettings is reached through the manager, so the
    // manager is tested first and || stops there when it is missing. Either can be missing while
    // the windows are still being built, and a lookup made then must give a text, not read through
    // a null pointer. ENGLISH is 0, the first block of each table, so the caller gets real words
    // and no warning is logged. A text fetched this early stays English until it is looked up
    // again after the settings window exists.
    if (!Managers::windowManager || !Managers::windowManager->windowSettings)
        return ENGLISH;
    // The number goes out as the settings window holds it, unchecked, because Get checks the range
    // for every table. A curLanguage of 2 or -1 therefore comes out of Get as an empty text with a
    // warning, not as English. Code that indexes a table with this value without Get has to keep
    // it from 0 to LANGUAGE_COUNT - 1 itself. A third language needs a higher LANGUAGE_COUNT and a
    // third block in every table: a table without the block still compiles, and its texts are then
    // empty with no warning, since the index is in range.
    return Managers::windowManager->windowSettings->curLanguage;
}

// One text per line, as the players read it: kept out of the formatter's line breaking.
// clang-format off
const LanguageScript::Table<15> LanguageScript::windowTexts = {{
    {{  // English
        "Award-per-view ads is avaible every half an hour",
        "Skins",
        "Award-per-view",
        "+20",
        "+100",
        "Select",
        "IN STOCK",
        "Settings",
        "Language",
        "Interface elements size",
        "Volume",
        "Quest help",
        "Agression!",
        "Advice: when you fall asleep in the house you regenerate more rest",
        "Your child finally grew up and was ready to lead an independent life. He thanked you for all the care you had him, and went into his own journey.",
    }},
    {{  // Russian
        "Награда за просмотр рекламы доступна каждые пол часа",
        "Скины",
        "Награда за просмотр",
        "+20",
        "+100",
        "Выбрать",
        "В НАЛИЧИИ",
        "Настройки",
        "Язык",
        "Размер элементов интерфейса",
        "Громкость",
        "Помощь по заданию",
        "Агрессия!",
        "Совет: когда вы засыпаете в дупле, вы восстанавливаете больше сил",
        "Ваш ребенок наконец вырос и был готов к самостоятельной жизни. Он поблагодарил вас за всю вашу заботу и отправился в собственное путешествие.",
    }},
}};

// The animal names form a run reached by adding to 6: id 0 gives "Mouse", id 3 gives 6 + 3 = 9,
// "Wolf", and id 4 gives 10, "Badger". A caption put in before them would shift every name by one,
// and a sixth animal would push the level text off key 11. Key 11 is the one text here that needs
// Format: for level 5 the Russian line becomes "Вы достигли 5 Уровня!", and its \n starts the
// second line in both languages. Key 12 repeats key 0 of windowTexts, so change the two together.
const LanguageScript::Table<14> LanguageScript::dynamicTexts = {{
    {{  // English
        "Eating",
        "Drinking",
        "Sleeping",
        "Home",
        "Creating child",
        "Dying",
        "Mouse",
        "Snake",
        "Squirrel",
        "Wolf",
        "Badger",
        "You have reached Level {0}!\n(Health and damage increased)",
        "Award-per-view ads is avaible every half an hour",
        "Digging",
    }},
    {{  // Russian
        "Ест",
        "Пьет",
        "Спит",
        "Дом",
        "Заводит детей",
        "Умирает",
        "Мышь",
        "Змея",
        "Белка",
        "Волк",
        "Барсук",
        "Вы достигли {0} Уровня!\n(здоровье и урон увеличены)",
        "Награда за просмотр рекламы доступна каждые пол часа",
        "Копает",
    }},
}};

// The id that picks a name here picks the text in questDescriptions too, so adding, moving or
// removing a quest means editing both tables in both languages, four places in all. Related quests
// do not sit together: the hunts have keys 4, 11, 12 and 21, so none can be found by counting from
// the first. A new quest goes last, as key 23, with the size raised to 24 here and in the class.
// If a row is left out the compiler accepts it: the later names move up by one and the last key
// becomes empty.
const LanguageScript::Table<23> LanguageScript::questNames = {{
    {{  // English
        "Find Home",
        "Build a nest",
        "Sleep",
        "Hunger",
        "Hunting: Squirrel",
        "Collect food",
        "Family",
        "Child I",
        "Golden acorn",
        "Explore",
        "Nest repair",
        "Hunting: Mouse",
        "Hunting: Snake",
        "Collect berries",
        "Collect acorns",
        "Collect mushrooms",
        "Drink water",
        "Child II",
        "Child III",
        "Prepare for winter",
        "Get warm",
        "Hunting: Badger",
        "Ice acorn",
    }},
    {{  // Russian
        "Найти дупло",
        "Соорудить гнездо",
        "Поспать",
        "Голод",
        "Охота: Белка",
        "Собрать еды",
        "Семья",
        "Ребенок I",
        "Золотой желудь",
        "Исследовать",
        "Починка гнезда",
        "Охота: Мышь",
        "Охота: Змея",
        "Собрать ягоды",
        "Собрать желуди",
        "Собрать грибы",
        "Попить воды",
        "Ребенок II",
        "Ребенок III",
        "Подготовка к зиме",
        "Согреться",
        "Охота: Барсук",
        "Ледяной желудь",
    }},
}};

// Each text opens with the quest's name, typed out and not taken from questNames, so a renamed
// quest has to be edited here as well. The amounts are typed out too: the 30 golden acorns of key
// 8 appear again in key 4 of adviceTexts and key 3 of skinDescriptions, and key 22 states 20 ice
// acorns. A change of either goal does not reach these sentences by itself. The backslashes belong
// to the C++ literals, so the player sees plain quotes. No text has a placeholder, so what Get
// returns can be shown without Format.
const LanguageScript::Table<23> LanguageScript::questDescriptions = {{
    {{  // English
        "Quest \"Find Home\". Home is the place where you can store food, sleep and support a family. Find a secluded hollow in the tree, and dwell there. In the future, you can have more than one home.",
        "Quest \"Build a nest\". If there is a nest, the squirrel is sleeping better. Take the necessary number of branches in the hollow, to build a nest.",
        "Quest \"Sleep\". You're tired, it's time to relax a bit. Go home and go to sleep in a cozy nest.",
        "Quest \"Hunger\". If you are hungry, then sooner or later you will die! Therefore it is necessary to eat acorns, berries or mushrooms.",
        "Quest \"Hunting: Squirrel\" Other squirrels  are planning something against you, it is time to show them who's boss!",
        "Quest \"Collect food\". It's time to stock up on food for hard times. Take the required number of nuts, mushrooms or berries in the hollow.",
        "Quest \"Family\". Time to create your own family! Future spouse can be found on the branches of trees. Their you can be identified by the presence of icons with a heart over head. Then run up to them and press a special button with an image of the heart.",
        "Quest \"Child I\". First, you need to collect the required amount of food in the house. After that, go to the spouse and click on the special button with an image of the heart.",
        "Quest \"Golden acorn\". Golden acorns scattered on the most secluded corners of the world. If you find all 30 gold acorns, then you get a gold SKIN FOR FREE!",
        "Quest \"Explore\". You have been not in all places of this world. It's time to explore it better. Find a place where you have never been.",
        "Quest \"Nest repair\". Nest breaks down over time, so it needs timely repair. Bring required number of branches into the house, to restore it.",
        "Quest \"Hunting: Mouse\". These mice ever steal your food, it's time to show them who's boss!",
        "Quest \"Hunting: Snake\". Snakes believe that it is their wood and steel too aggressive, it's time to show them who's boss!",
        "Quest \"Collect berries\". Berries can be found on the bushes. Take the necessary number of berries in the house.",
        "Quest \"Collect acorns\". Acorns can be found on the branches of trees, as well as under the trees. Take the necessary amount of acorns in the house.",
        "Quest \"Collect mushrooms\". Mushrooms can be found near the trees, as well as in the grass. Take the necessary number of mushrooms in a house.",
        "Quest \"Drink Water\". To quench your thirst you need to find water and get into it, and then press a special button with the image of water.",
        "Quest \"Child II\". To the child was able to run around with you, it is necessary to bring up. Icon of a child shows what kind of food he wants. Bring him a certain kind of food, and click on the special button to feed him.",
        "Quest \"Child III\" For a child to start an independent life, it is necessary to learn how to survive in this dangerous world. Child Need shown in the icon on it, carry out the necessary number of needs.",
        "Quest \"Prepare for winter\" Winter is coming soon! To survive, stock up on food.",
        "Quest \"Get warm\". You too long in the cold! It's time to come back into the hollow to keep warm.",
        "Quest \"Hunting: Badger\" In the forest are simply too many badgers, it's time to reduce their population in the woods for good. Beware, they are quite strong opponents!",
        "Quest \"Ice acorn\". Golden acorns scattered on the most secluded corners of the world. If you find all 20 ice acorns, then you get a SKIN “Siberian Squirrel” FOR FREE!",
    }},
    {{  // Russian
        "Задание \"Найти дупло\". Дом — это место, где можно хранить еду, спать и растить семью. Найдите укромное дупло в дереве и поселитесь в нем. В будущем у вас может быть больше одного дома.",
        "Задание \"Соорудить гнездо\". Если в дупле есть гнездо, белка спит лучше. Принесите в дупло нужное количество веток, чтобы построить гнездо.",
        "Задание \"Поспать\". Вы устали, пора немного отдохнуть. Идите домой и ложитесь спать в уютном гнезде.",
        "Задание \"Голод\". Если вы голодны, то рано или поздно умрете! Поэтому нужно есть желуди, ягоды или грибы.",
        "Задание \"Охота: Белка\". Другие белки что-то замышляют против вас, пора показать им, кто здесь главный!",
        "Задание \"Собрать еды\". Пора запастись едой на трудные времена. Принесите в дупло нужное количество орехов, грибов или ягод.",
        "Задание \"Семья\". Пора создать свою семью! Будущего супруга можно найти на ветвях деревьев. Его можно узнать по значку с сердечком над головой. Подбегите к нему и нажмите специальную кнопку с изображением сердца.",
        "Задание \"Ребенок I\". Сначала соберите в доме нужное количество еды. После этого подойдите к супругу и нажмите специальную кнопку с изображением сердца.",
        "Задание \"Золотой желудь\". Золотые желуди разбросаны по самым укромным уголкам мира. Если вы найдете все 30 золотых желудей, то получите золотой СКИН БЕСПЛАТНО!",
        "Задание \"Исследовать\". Вы побывали еще не во всех местах этого мира. Пора исследовать его получше. Найдите место, где вы еще никогда не были.",
        "Задание \"Починка гнезда\". Со временем гнездо разрушается, поэтому его нужно вовремя чинить. Принесите в дом нужное количество веток, чтобы восстановить его.",
        "Задание \"Охота: Мышь\". Эти мыши постоянно крадут вашу еду, пора показать им, кто здесь главный!",
        "Задание \"Охота: Змея\". Змеи решили, что это их лес, и стали слишком агрессивными, пора показать им, кто здесь главный!",
        "Задание \"Собрать ягоды\". Ягоды можно найти на кустах. Принесите в дом нужное количество ягод.",
        "Задание \"Собрать желуди\". Желуди можно найти на ветвях деревьев, а также под деревьями. Принесите в дом нужное количество желудей.",
        "Задание \"Собрать грибы\". Грибы можно найти возле деревьев, а также в траве. Принесите в дом нужное количество грибов.",
        "Задание \"Попить воды\". Чтобы утолить жажду, найдите воду, зайдите в нее и нажмите специальную кнопку с изображением воды.",
        "Задание \"Ребенок II\". Чтобы ребенок мог бегать вместе с вами, его нужно вырастить. Значок над ребенком показывает, какую еду он хочет. Принесите ему еду этого вида и нажмите специальную кнопку, чтобы накормить его.",
        "Задание \"Ребенок III\". Чтобы начать самостоятельную жизнь, ребенок должен научиться выживать в этом опасном мире. Значок над ребенком показывает его потребность: выполните нужное количество его потребностей.",
        "Задание \"Подготовка к зиме\". Скоро зима! Чтобы выжить, запаситесь едой.",
        "Задание \"Согреться\". Вы слишком долго пробыли на холоде! Пора вернуться в дупло, чтобы согреться.",
        "Задание \"Охота: Барсук\". В лесу развелось слишком много барсуков, пора навсегда сократить их число. Осторожно, это довольно сильные противники!",
        "Задание \"Ледяной желудь\". Ледяные желуди разбросаны по самым укромным уголкам мира. Если вы найдете все 20 ледяных желудей, то получите СКИН «Сибирская белка» БЕСПЛАТНО!",
    }},
}};

// Advice::Ads keeps its row like the others because the enum's value is the key: without that row
// each later advice would move up by one, and key 13, which tells of climbing trees, would tell of
// starting a family. The menu builder's ADVICE_QUEUE leaves Ads out, so the loading window's
// rotation does not come to it. Some texts depend on others. Key 11 quotes the caption "Quest
// help", which is key 11 of windowTexts, and in Russian both say "Помощь по заданию". The level 10
// in key 14 is plain text and does not follow the game's own number.
const LanguageScript::Table<17> LanguageScript::adviceTexts = {{
    {{  // English
        "The game introduced «Achievements» that you can show off to your friends and also to get the skins as a reward for their completion. The game also features «Leaderboard» where you can compete with other players who have the best of the squirrel.",
        "",
        "Store food in your hollows. Every hollow holds only so much, but you may own several. The menu shows the total food you have stored, and that total buys skins. Stored food can also be eaten when you are hungry.",
        "From enemies you can hide in a tree, where they can not get you.",
        "Golden acorns scattered on the most secluded corners of the world. If you find all 30 gold acorns, then you get a gold SKIN FOR FREE!",
        "If you already have a house, its location can be determined on the special icon appearing when you look in the direction of the house.",
        "Home is the place where you can store food, sleep and support a family. The more houses you have taken the more food you can store, because every house has a maximum capacity.",
        "Always watch your level of satiety, if he had fallen, you will start to die slowly. In order to increase satiety need to eat mushrooms, acorns and berries. In addition, the use of food restores the current level of health.",
        "You can hunt for a variety of small animals, it will bring you a lot of experience. But beware, this is a risky activity!",
        "Be careful, and in any case, do not eat toadstools! This will lower your level of health and satiety.",
        "Always pay attention to the sleep indicator.  If you fall asleep in the forest, it will be a short sleep. If you fall asleep in the house it will be a better sleep, but if you will construct nest it will be much better sleep!",
        "To get help on a quest, click on the special button \"Quest help\" in the window with the description of the quest.",
        "You can select the language in the settings window, and change the size of the interface. Also there you can adjust the necessary level of graphics, as well as view distance (Caution: this affects the performance).",
        "You can climb trees! In order to climb a tree, it is necessary to approach it closely and keep moving.",
        "With the \"10\" level you get a possibility to start a family. Initially, it will be necessary to find a spouse. And then it will be possible to have a baby.",
        "Wolf - a strong enemy, it is better to avoid the battle with him. But if you can kill him, you will get a special skin \"Cyborg\" for free!",
        "In winter, under a pile of snow, you can find a lot of value. This can be food or ice collectible acorns.",
    }},
    {{  // Russian
        "В игре появились «Достижения», которыми можно похвастаться перед друзьями, а также получить скины в награду за их выполнение. Кроме того, в игре есть «Таблица лидеров», где можно соревноваться с другими игроками за звание лучшей белки.",
        "",
        "Храните еду в своих дуплах. Каждое дупло вмещает ограниченное количество еды, но у вас может быть несколько дупел. В меню показано, сколько всего еды вы запасли, и на эти запасы можно покупать скины. Запасенную еду также можно съесть, когда вы проголодаетесь.",
        "От врагов можно спрятаться на дереве, где они не смогут вас достать.",
        "Золотые желуди разбросаны по самым укромным уголкам мира. Если вы найдете все 30 золотых желудей, то получите золотой СКИН БЕСПЛАТНО!",
        "Если у вас уже есть дом, его расположение можно определить по специальному значку, который появляется, когда вы смотрите в сторону дома.",
        "Дом — это место, где можно хранить еду, спать и растить семью. Чем больше у вас домов, тем больше еды вы можете запасти, ведь у каждого дома есть предельная вместимость.",
        "Всегда следите за уровнем сытости: если он упадет, вы начнете медленно умирать. Чтобы повысить сытость, ешьте грибы, желуди и ягоды. Кроме того, еда восстанавливает текущий уровень здоровья.",
        "Вы можете охотиться на разных мелких животных, это принесет вам много опыта. Но будьте осторожны, это рискованное занятие!",
        "Будьте осторожны и ни в коем случае не ешьте поганки! Они понижают уровень здоровья и сытости.",
        "Всегда обращайте внимание на индикатор сна. Если уснуть в лесу, сон будет коротким. Если уснуть в доме, сон будет лучше, а если построить гнездо, сон будет гораздо лучше!",
        "Чтобы получить помощь по заданию, нажмите специальную кнопку \"Помощь по заданию\" в окне с описанием задания.",
        "В окне настроек можно выбрать язык и изменить размер интерфейса. Там же можно настроить нужный уровень графики и дальность обзора (Внимание: это влияет на производительность).",
        "Вы можете лазить по деревьям! Чтобы забраться на дерево, подойдите к нему вплотную и продолжайте двигаться.",
        "С \"10\" уровня у вас появится возможность создать семью. Сначала нужно будет найти супруга. А затем можно будет завести малыша.",
        "Волк — сильный враг, лучше избегать схватки с ним. Но если вам удастся его убить, вы бесплатно получите особый скин \"Киборг\"!",
        "Зимой под сугробом можно найти много ценного. Это может быть еда или коллекционные ледяные желуди.",
    }},
}};

// The store's order decides the keys, so moving a skin in that list means moving its text in both
// blocks. The effect after the asterisk is prose: the asterisk is part of the text Get returns,
// and the words are not linked to the bonus itself. If a bonus changes, its sentence has to be
// edited by hand, as with key 8, which promises twice the resistance to cold. Key 7, the common
// squirrel, has no asterisk part, so code that splits a description there must accept that none is
// found.
const LanguageScript::Table<9> LanguageScript::skinDescriptions = {{
    {{  // English
        "Light paws and a springy tail: leap higher than any other squirrel in the forest! *It increases jump height.",
        "Become an unusual pedigree squirrel! *Experience gained is increased.",
        "Beautiful skin for those who love nature. Become a guardian of the forest! *It Increases the amount of food and the branches in the forest.",
        "This skin will make you the most expensive squirrel in the world! This skin can be obtained as a reward for collecting all 30 gold acorns. *Increases the number of points gained (nuts).",
        "Become beautiful pink squirrel and bring happiness and love in the forest! *Animals are no longer aggressive.",
        "Storm is coming… And it's YOU! *Increases running speed.",
        "You - a formidable warrior, wolves better not stand in your way. This skin can be obtained as a reward for killing a wolf. *Increases the health and damage.",
        "You most common squirrel in the world.",
        "This harsh Siberian squirrel too resistant to cold, so it is very well survive the winter. *It increases resistance to cold twice",
    }},
    {{  // Russian
        "Легкие лапы и пружинистый хвост: прыгайте выше всех белок в лесу! *Увеличивает высоту прыжка.",
        "Станьте необычной породистой белкой! *Увеличивает получаемый опыт.",
        "Красивый скин для тех, кто любит природу. Станьте хранителем леса! *Увеличивает количество еды и веток в лесу.",
        "Этот скин сделает вас самой дорогой белкой в мире! Его можно получить в награду за сбор всех 30 золотых желудей. *Увеличивает количество получаемых очков (орехов).",
        "Станьте красивой розовой белкой и принесите в лес счастье и любовь! *Животные больше не агрессивны.",
        "Надвигается буря… И это ВЫ! *Увеличивает скорость бега.",
        "Вы — грозный воин, волкам лучше не стоять у вас на пути. Этот скин можно получить в награду за убийство волка. *Увеличивает здоровье и урон.",
        "Вы самая обычная белка в мире.",
        "Эта суровая сибирская белка очень устойчива к холоду, поэтому прекрасно переживает зиму. *Вдвое увеличивает устойчивость к холоду",
    }},
}};

// The text has to go through Format with the folder as its argument: for a folder "saves" the
// English gives "Progress is not being saved: the folder saves cannot be written." The path is a
// value and not part of the format, so braces in it are copied as they are. Without the argument
// fmt throws, Format catches it and logs a warning, and the player sees the bare {0}. Another
// notice needs a constant of 1, the size 2 here and in the class, and a row in both languages, in
// the same place.
const LanguageScript::Table<1> LanguageScript::noticeTexts = {{
    {{  // English
        "Progress is not being saved: the folder {0} cannot be written.",
    }},
    {{  // Russian
        "Прогресс не сохраняется: в папку {0} нельзя записать.",
    }},
}};
// clang-format on

}  // namespace ho
