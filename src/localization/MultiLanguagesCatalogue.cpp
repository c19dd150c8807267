// The text catalogue: one row per text key, columns in language index order
//   en, ru, es, de, pt, kr, jp, cn
// Punctuation that ends an English text ("...", "!", "?") ends every column
// of that row too. No text holds a placeholder: callers put numbers and names
// around the text themselves.
#include <iterator>

#include "localization/MultiLanguages.h"

namespace game {

// Long texts are wrapped as adjacent string literals, which the missing-comma check takes for slips.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
constexpr MultiLanguages::CatalogueRow MultiLanguages::catalogue[] = {
    // Main menu and settings
    {"START_GAME",
     {"Start game", "Играть", "Empezar juego", "Spiel beginnen", "Começar o jogo", "게임을 시작하다", "ゲームを始める",
      "开始游戏"}},
    {"SETTINGS", {"Settings", "Настройки", "Ajustes", "Einstellungen", "Configurações", "설정", "設定", "设置"}},
    {"QUALITY", {"Quality", "Качество", "Calidad", "Qualität", "Qualidade", "품질", "画質", "画质"}},
    {"LANGUAGE", {"Language", "Язык", "Idioma", "Sprache", "Idioma", "언어", "言語", "语言"}},
    {"EXIT", {"Exit", "Выход", "Salir", "Beenden", "Sair", "나가기", "終了", "退出"}},

    // Windows of the game scene
    {"INVENTORY",
     {"Inventory", "Инвентарь", "Inventario", "Inventar", "Inventário", "인벤토리", "インベントリ", "背包"}},
    {"SHOP", {"Shop", "Магазин", "Tienda", "Laden", "Loja", "상점", "ショップ", "商店"}},
    {"CLOSE", {"Close", "Закрыть", "Cerca", "Schließen", "Fechar", "닫기", "閉じる", "关"}},
    {"PAUSE", {"Pause", "Пауза", "Pausa", "Pause", "Pausa", "중지", "一時停止", "暂停"}},
    {"RESUME", {"Resume", "Продолжить", "Continuar", "Fortsetzen", "Continuar", "계속하기", "再開", "继续"}},
    {"MAIN_MENU",
     {"Main menu", "Главное меню", "Menú principal", "Hauptmenü", "Menu principal", "메인 메뉴", "メインメニュー",
      "主菜单"}},
    {"RESTART_GAME",
     {"Revival (for all money)", "Воскрешение (за все деньги)", "Revivir (por todo el dinero)",
      "Wiederbelebung (für das ganze Geld)", "Reviver (por todo o dinheiro)", "부활 (모든 돈 사용)",
      "復活（所持金すべてと引き換え）", "复活（花费全部金钱）"}},
    {"RECOVERY",
     {"Revival for advertising", "Воскрешение за рекламу", "Revivir viendo un anuncio", "Wiederbelebung gegen Werbung",
      "Reviver assistindo a um anúncio", "광고 보고 부활", "広告を見て復活", "观看广告复活"}},
    {"PLANK_SHOP",
     {"Planks upgrade", "Улучшение досок", "Mejora de tablones", "Bretter-Upgrade", "Melhoria de tábuas",
      "판자 업그레이드", "板のアップグレード", "木板升级"}},
    {"SKINS_SHOP",
     {"Weapons upgrade", "Улучшение оружия", "Mejora de armas", "Waffen-Upgrade", "Melhoria de armas",
      "무기 업그레이드", "武器のアップグレード", "武器升级"}},
    {"LEVEL_MAP",
     {"Level Map", "Карта уровней", "Mapa de niveles", "Levelkarte", "Mapa de níveis", "레벨 지도", "レベルマップ",
      "关卡地图"}},
    {"SCORE_TABLE",
     {"Rating", "Рейтинг", "Clasificación", "Rangliste", "Classificação", "순위", "ランキング", "排行榜"}},
    {"RATE_US",
     {"Did you like the game? Please rate us", "Понравилась игра? Пожалуйста, оцените нас",
      "¿Te ha gustado el juego? Por favor, valóranos", "Hat dir das Spiel gefallen? Bitte bewerte uns",
      "Gostou do jogo? Por favor, avalie-nos", "게임이 마음에 드셨나요? 평가해 주세요",
      "ゲームは気に入りましたか？ぜひ評価してください", "喜欢这款游戏吗？请给我们评分"}},
    {"RATE_YES", {"Rate", "Оценить", "Valorar", "Bewerten", "Avaliar", "평가하기", "評価する", "评分"}},
    {"RATE_LATER", {"Later", "Позже", "Más tarde", "Später", "Mais tarde", "나중에", "後で", "稍后"}},

    // Wave cycle, HUD and game over
    {"START_MESSAGE",
     {"Get ready!", "Приготовься!", "¡Prepárate!", "Mach dich bereit!", "Prepare-se!", "준비하세요!", "戦闘準備!",
      "做好准备!"}},
    {"SPAWN_MESSAGE",
     {"Zombies are coming...", "Зомби идут...", "Los zombies están llegando...", "Zombies kommen...",
      "Zombies estão chegando...", "좀비가오고있다...", "ゾンビが来ています...", "僵尸即将来临..."}},
    {"SHOP_MESSAGE",
     {"The portal to the base is open again...", "Портал на базу снова открыт...",
      "El portal a la base está abierto de nuevo...", "Das Portal zur Basis ist wieder offen...",
      "O portal para a base está aberto novamente...", "기지로 가는 포털이 다시 열렸다...",
      "基地へのポータルが再び開いた...", "通往基地的传送门再次开启..."}},
    {"GAME_OVER_MESSAGE",
     {"You died...", "Ты погиб...", "Tu moriste...", "Du bist gestorben...", "Você morreu...", "너는 죽었다...",
      "あなたが死亡しました...", "你死了..."}},
    {"ZOMBIES", {"Zombies", "Зомби", "Zombies", "Zombies", "Zumbis", "좀비", "ゾンビ", "僵尸"}},
    {"ZOMBIE_COUNT", {"Kill count", "Убийства", "Bajas", "Abschüsse", "Abates", "처치 수", "キル数", "击杀数"}},
    {"SCORE", {"Score", "Очки", "Puntuación", "Punkte", "Pontuação", "점수", "スコア", "得分"}},
    {"CURRENT_WAVE", {"Wave", "Волна", "Ola", "Welle", "Onda", "웨이브", "波", "波"}},

    // Errors
    {"INTERNET_MESSAGE",
     {"It is necessary to turn on the Internet...", "Необходимо включить Интернет...",
      "Es necesario activar Internet...", "Bitte schalte das Internet ein...", "É necessário ligar a Internet...",
      "인터넷을 켜야 합니다...", "インターネットに接続する必要があります...", "需要开启网络连接..."}},
    {"ERROR_SERVER",
     {"There was an error downloading the data, please try again later...",
      "Ошибка при загрузке данных, попробуйте позже...",
      "Se produjo un error al descargar los datos, inténtalo más tarde...",
      "Beim Herunterladen der Daten ist ein Fehler aufgetreten, bitte versuche es später erneut...",
      "Ocorreu um erro ao baixar os dados, tente novamente mais tarde...",
      "데이터를 다운로드하는 중 오류가 발생했습니다. 나중에 다시 시도해 주세요...",
      "データのダウンロード中にエラーが発生しました。後でもう一度お試しください...", "下载数据时出错，请稍后再试..."}},
    {"ERROR_MESSAGE",
     {"An unknown error occurred, please try again later...", "Произошла неизвестная ошибка, попробуйте позже...",
      "Se produjo un error desconocido, inténtalo más tarde...",
      "Ein unbekannter Fehler ist aufgetreten, bitte versuche es später erneut...",
      "Ocorreu um erro desconhecido, tente novamente mais tarde...",
      "알 수 없는 오류가 발생했습니다. 나중에 다시 시도해 주세요...",
      "不明なエラーが発生しました。後でもう一度お試しください...", "发生未知错误，请稍后再试..."}},

    // Level map and level sale
    {"LEVEL_SHOP_MESSAGE",
     {"Open passage to this level?", "Открыть проход на этот уровень?", "¿Abrir el paso a este nivel?",
      "Durchgang zu diesem Level öffnen?", "Abrir passagem para este nível?", "이 레벨로 가는 통로를 열까요?",
      "このレベルへの通路を開きますか?", "开启通往此关卡的通道吗?"}},
    {"LEVEL_SHOP_MESSAGE_ADS",
     {"Open the door to this level for free?", "Открыть дверь на этот уровень бесплатно?",
      "¿Abrir gratis la puerta a este nivel?", "Die Tür zu diesem Level kostenlos öffnen?",
      "Abrir a porta para este nível de graça?", "이 레벨로 가는 문을 무료로 열까요?",
      "このレベルへの扉を無料で開きますか?", "免费开启通往此关卡的门吗?"}},
    {"LEVEL", {"Level", "Уровень", "Nivel", "Level", "Nível", "레벨", "レベル", "关卡"}},
    {"SALE", {"Sale", "Скидка", "Rebajas", "Rabatt", "Desconto", "할인", "セール", "折扣"}},
    {"ACTION", {"Action", "Акция", "Promoción", "Aktion", "Promoção", "이벤트", "キャンペーン", "限时活动"}},
    {"GET_FREE",
     {"Get Free", "Получить бесплатно", "Obtener gratis", "Gratis holen", "Obter grátis", "무료로 받기", "無料で入手",
      "免费获取"}},
    {"ADVERTISING", {"Advertising", "Реклама", "Publicidad", "Werbung", "Publicidade", "광고", "広告", "广告"}},
    {"ENTER", {"Enter", "Войти", "Entrar", "Betreten", "Entrar", "입장", "入る", "进入"}},

    // Local notifications
    {"SECRET_ROOM_NOTIFICATION_TITLE",
     {"Chamber of secrets has been opened", "Тайная комната открыта", "La cámara secreta se ha abierto",
      "Die geheime Kammer wurde geöffnet", "A câmara secreta foi aberta", "비밀의 방이 열렸습니다",
      "秘密の部屋が開かれた", "密室已开启"}},
    {"SECRET_ROOM_NOTIFICATION_BODY",
     {"Go into the game and take away the treasure!", "Заходи в игру и забери сокровище!",
      "¡Entra en el juego y llévate el tesoro!", "Komm ins Spiel und hol dir den Schatz!",
      "Entre no jogo e leve o tesouro!", "게임에 들어가서 보물을 가져가세요!", "ゲームに入って宝物を持ち帰ろう!",
      "进入游戏，把宝藏带走!"}},
    {"LEVEL_SALE_NOTIFICATION_TITLE",
     {"Take a new level", "Открой новый уровень", "Consigue un nuevo nivel", "Hol dir ein neues Level",
      "Pegue um novo nível", "새 레벨을 획득하세요", "新しいレベルを手に入れよう", "获取新关卡"}},
    {"LEVEL_SALE_NOTIFICATION_BODY",
     {"Only now a discount on the level", "Только сейчас скидка на уровень", "Solo ahora, descuento en el nivel",
      "Nur jetzt: Rabatt auf das Level", "Só agora: desconto no nível", "지금만 레벨 할인", "今だけレベルが割引",
      "限时关卡折扣"}},

    // Plank kinds, weakest first
    {"PLANK_0",
     {"Wooden rotten", "Деревянная гнилая", "Madera podrida", "Morsches Holz", "Madeira podre", "썩은 나무", "腐った木",
      "腐朽木板"}},
    {"PLANK_1",
     {"Wooden strong", "Деревянная прочная", "Madera resistente", "Starkes Holz", "Madeira resistente", "튼튼한 나무",
      "丈夫な木", "坚固木板"}},
    {"PLANK_2",
     {"Wooden armored", "Деревянная бронированная", "Madera blindada", "Gepanzertes Holz", "Madeira blindada",
      "장갑 나무", "装甲木材", "装甲木板"}},
    {"PLANK_3", {"Metal", "Металлическая", "Metal", "Metall", "Metal", "금속", "金属", "金属"}},
    {"PLANK_4",
     {"Metal armored", "Металлическая бронированная", "Metal blindado", "Gepanzertes Metall", "Metal blindado",
      "장갑 금속", "装甲金属", "装甲金属"}},

    // Parts of the time machine, and its build stages
    {"CAR_DETAIL_0", {"Body", "Кузов", "Carrocería", "Karosserie", "Carroceria", "차체", "ボディ", "车身"}},
    {"CAR_DETAIL_1", {"Wheels", "Колёса", "Ruedas", "Räder", "Rodas", "바퀴", "タイヤ", "车轮"}},
    {"CAR_DETAIL_2", {"Motor", "Двигатель", "Motor", "Motor", "Motor", "엔진", "エンジン", "发动机"}},
    {"CAR_DETAIL_3", {"Battery", "Аккумулятор", "Batería", "Batterie", "Bateria", "배터리", "バッテリー", "电池"}},
    {"CAR_DETAIL_4",
     {"Digital panel", "Цифровая панель", "Panel digital", "Digitale Instrumententafel", "Painel digital",
      "디지털 계기판", "デジタルパネル", "数字仪表盘"}},
    {"CAR_DETAIL_5", {"Doors", "Двери", "Puertas", "Türen", "Portas", "문", "ドア", "车门"}},
    {"CAR_DETAIL_6", {"Steering wheel", "Руль", "Volante", "Lenkrad", "Volante", "핸들", "ハンドル", "方向盘"}},
    {"CAR_DETAIL_7",
     {"On-board computer", "Бортовой компьютер", "Ordenador de a bordo", "Bordcomputer", "Computador de bordo",
      "차량용 컴퓨터", "車載コンピューター", "车载电脑"}},
    {"CAR_DETAIL_8", {"Chairs", "Сиденья", "Asientos", "Sitze", "Bancos", "좌석", "シート", "座椅"}},
    {"CAR_DETAIL_9",
     {"Windshield", "Лобовое стекло", "Parabrisas", "Windschutzscheibe", "Para-brisa", "앞유리", "フロントガラス",
      "挡风玻璃"}},
    {"CAR_DETAIL_10", {"Wires", "Провода", "Cables", "Kabel", "Fios", "전선", "配線", "电线"}},
    {"CAR_DETAIL_11",
     {"Nuclear reactor", "Ядерный реактор", "Reactor nuclear", "Kernreaktor", "Reator nuclear", "원자로", "原子炉",
      "核反应堆"}},
    {"CAR_DETAIL_12",
     {"Diffusers", "Диффузоры", "Difusores", "Diffusoren", "Difusores", "디퓨저", "ディフューザー", "扩散器"}},
    {"CAR_DETAIL_13",
     {"Cooling system", "Система охлаждения", "Sistema de refrigeración", "Kühlsystem", "Sistema de refrigeração",
      "냉각 시스템", "冷却システム", "冷却系统"}},
    {"CAR_DETAIL_14",
     {"Flux capacitor", "Конденсатор потока", "Condensador de flujo", "Fluxkompensator", "Capacitor de fluxo",
      "플럭스 커패시터", "フラックスキャパシター", "通量电容器"}},
    {"CAR_DETAIL_15", {"Plutonium", "Плутоний", "Plutonio", "Plutonium", "Plutônio", "플루토늄", "プルトニウム", "钚"}},
    {"STAGE", {"Stage", "Этап", "Etapa", "Stufe", "Etapa", "단계", "ステージ", "阶段"}},
    {"INSTALL", {"Install", "Установить", "Instalar", "Einbauen", "Instalar", "설치", "取り付ける", "安装"}},

    // Main tutorial
    {"TUTORIAL_1",
     {"Hi, hero! A zombie apocalypse has happened on the planet and we need your help",
      "Привет, герой! На планете случился зомби-апокалипсис, и нам нужна твоя помощь",
      "¡Hola, héroe! Ha ocurrido un apocalipsis zombie en el planeta y necesitamos tu ayuda",
      "Hallo, Held! Auf dem Planeten ist eine Zombie-Apokalypse ausgebrochen und wir brauchen deine Hilfe",
      "Olá, herói! Um apocalipse zumbi aconteceu no planeta e precisamos da sua ajuda",
      "안녕, 영웅! 지구에 좀비 아포칼립스가 일어났어. 너의 도움이 필요해",
      "やあ、ヒーロー！この星でゾンビ・アポカリプスが起きた。君の助けが必要だ",
      "你好，英雄！地球上爆发了僵尸末日，我们需要你的帮助"}},
    {"TUTORIAL_2",
     {"There is a way to save the world. You need to build a time machine, go back in time and prevent the apocalypse!",
      "Есть способ спасти мир. Тебе нужно построить машину времени, вернуться в прошлое и предотвратить апокалипсис!",
      "Hay una forma de salvar el mundo. ¡Tienes que construir una máquina del tiempo, viajar al pasado y evitar el "
      "apocalipsis!",
      "Es gibt einen Weg, die Welt zu retten. Du musst eine Zeitmaschine bauen, in die Vergangenheit reisen und die "
      "Apokalypse verhindern!",
      "Há uma maneira de salvar o mundo. Você precisa construir uma máquina do tempo, voltar no tempo e impedir o "
      "apocalipse!",
      "세상을 구할 방법이 있어. 타임머신을 만들어 과거로 돌아가서 아포칼립스를 막아야 해!",
      "世界を救う方法がある。タイムマシンを作って過去に戻り、アポカリプスを阻止するんだ!",
      "有一个拯救世界的办法。你需要造一台时光机，回到过去，阻止末日的发生!"}},
    {"TUTORIAL_3",
     {"Come to the door", "Подойди к двери", "Ven a la puerta", "Komm zur Tür", "Venha até a porta", "문 열어",
      "ドアに来なさい", "来到门口"}},
    {"TUTORIAL_4",
     {"Click on the button to block the passage", "Нажми на кнопку, чтобы заблокировать проход",
      "Pulsa el botón para bloquear el paso", "Tippe auf die Schaltfläche, um den Durchgang zu blockieren",
      "Clique no botão para bloquear a passagem", "버튼을 눌러 통로를 막아", "ボタンを押して通路をふさごう",
      "点击按钮封锁通道"}},
    {"TUTORIAL_5",
     {"Kill these zombies!", "Убей этих зомби!", "¡Mata a estos zombies!", "Töte diese Zombies!", "Mate esses zumbis!",
      "이 좀비들을 죽여!", "このゾンビたちを倒せ!", "消灭这些僵尸!"}},
    {"TUTORIAL_6",
     {"You picked up the first part from the time machine. Let's go to the base and install it!",
      "Ты подобрал первую деталь машины времени. Идём на базу и установим её!",
      "Has recogido la primera pieza de la máquina del tiempo. ¡Vamos a la base a instalarla!",
      "Du hast das erste Teil der Zeitmaschine aufgehoben. Lass uns zur Basis gehen und es einbauen!",
      "Você pegou a primeira peça da máquina do tempo. Vamos para a base instalá-la!",
      "타임머신의 첫 번째 부품을 주웠어. 기지로 가서 설치하자!",
      "タイムマシンの最初のパーツを手に入れた。基地に戻って取り付けよう!",
      "你捡到了时光机的第一个零件。我们回基地安装它吧!"}},
    {"TUTORIAL_7",
     {"Go to base", "Иди на базу", "Ve a la base", "Geh zur Basis", "Vá para a base", "기지로 가", "基地へ向かえ",
      "前往基地"}},
    {"TUTORIAL_8",
     {"Set the body for a time machine", "Установи кузов на машину времени",
      "Coloca la carrocería de la máquina del tiempo", "Baue die Karosserie der Zeitmaschine ein",
      "Instale a carroceria da máquina do tempo", "타임머신에 차체를 설치해", "タイムマシンにボディを取り付けよう",
      "为时光机安装车身"}},
    {"TUTORIAL_9",
     {"Well done! Let's go buy a new gun", "Отлично! Пойдём купим новое оружие",
      "¡Bien hecho! Vamos a comprar un arma nueva", "Gut gemacht! Lass uns eine neue Waffe kaufen",
      "Muito bem! Vamos comprar uma arma nova", "잘했어! 새 총을 사러 가자", "よくやった！新しい銃を買いに行こう",
      "干得好！我们去买一把新枪吧"}},
    {"TUTORIAL_10",
     {"Buy a pistol", "Купи пистолет", "Compra una pistola", "Kaufe eine Pistole", "Compre uma pistola", "권총을 사",
      "ピストルを買おう", "购买一把手枪"}},
    {"TUTORIAL_11",
     {"Go to the portal, kill the zombies and collect parts from the time machine. Save the world!",
      "Иди к порталу, убивай зомби и собирай детали машины времени. Спаси мир!",
      "Ve al portal, mata a los zombies y reúne las piezas de la máquina del tiempo. ¡Salva el mundo!",
      "Geh zum Portal, töte die Zombies und sammle die Teile der Zeitmaschine. Rette die Welt!",
      "Vá até o portal, mate os zumbis e colete as peças da máquina do tempo. Salve o mundo!",
      "포털로 가서 좀비를 죽이고 타임머신 부품을 모아. 세상을 구해!",
      "ポータルへ行き、ゾンビを倒してタイムマシンのパーツを集めよう。世界を救え!",
      "前往传送门，消灭僵尸，收集时光机的零件。拯救世界!"}},
    {"TUTORIAL_12",
     {"Go to the first level", "Иди на первый уровень", "Ve al primer nivel", "Geh zum ersten Level",
      "Vá para o primeiro nível", "첫 번째 레벨로 가", "最初のレベルへ向かえ", "前往第一关"}},

    // Secret room, plank and car tutorials
    {"SECRET_TUTORIAL_1",
     {"Well done, you found a secret! I'm sure there's something interesting inside",
      "Отлично, ты нашёл тайник! Уверен, внутри есть что-то интересное",
      "¡Bien hecho, has encontrado un secreto! Seguro que dentro hay algo interesante",
      "Gut gemacht, du hast ein Geheimnis gefunden! Bestimmt ist drinnen etwas Interessantes",
      "Muito bem, você encontrou um segredo! Tenho certeza de que há algo interessante lá dentro",
      "잘했어, 비밀을 찾았구나! 안에 분명 흥미로운 게 있을 거야",
      "よくやった、秘密を見つけたね！中にはきっと何か面白いものがあるはずだ",
      "干得好，你发现了一个秘密！里面一定有有趣的东西"}},
    {"SECRET_TUTORIAL_2",
     {"You picked up part of the skin for the gun. When you collect all the parts, you can install the skin in the "
      "upgrade shop",
      "Ты подобрал часть скина для оружия. Когда соберёшь все части, сможешь установить скин в магазине улучшений",
      "Has recogido una parte del aspecto del arma. Cuando reúnas todas las partes, podrás instalar el aspecto en la "
      "tienda de mejoras",
      "Du hast einen Teil des Skins für die Waffe aufgehoben. Wenn du alle Teile gesammelt hast, kannst du den Skin im "
      "Upgrade-Shop anbringen",
      "Você pegou uma parte da skin da arma. Quando coletar todas as partes, poderá instalar a skin na loja de "
      "melhorias",
      "총 스킨의 조각을 주웠어. 모든 조각을 모으면 업그레이드 상점에서 스킨을 장착할 수 있어",
      "銃のスキンのパーツを手に入れた。すべてのパーツを集めると、アップグレードショップでスキンを装備できる",
      "你捡到了枪械皮肤的一部分。集齐所有部分后，就可以在升级商店中安装皮肤"}},
    {"PLANK_TUTORIAL_1",
     {"By the way, there is a plank upgrade shop on your base. There you can buy new fortifications from zombies",
      "Кстати, на твоей базе есть магазин улучшения досок. Там можно купить новые укрепления от зомби",
      "Por cierto, en tu base hay una tienda de mejora de tablones. Allí puedes comprar nuevas fortificaciones contra "
      "los zombies",
      "Übrigens gibt es auf deiner Basis einen Laden für Bretter-Upgrades. Dort kannst du neue Befestigungen gegen "
      "Zombies kaufen",
      "A propósito, há uma loja de melhoria de tábuas na sua base. Lá você pode comprar novas fortificações contra "
      "zumbis",
      "그런데 기지에 판자 업그레이드 상점이 있어. 거기서 좀비를 막을 새로운 방어물을 살 수 있어",
      "ところで、基地には板のアップグレードショップがある。そこでゾンビを防ぐ新しいバリケードを買えるよ",
      "顺便说一下，你的基地里有一家木板升级商店。在那里你可以购买抵御僵尸的新防御工事"}},
    {"CAR_TUTORIAL_1",
     {"You collected all wheels for a time machine! Let's go to the base, install them",
      "Ты собрал все колёса для машины времени! Идём на базу, установим их",
      "¡Has reunido todas las ruedas de la máquina del tiempo! Vamos a la base a instalarlas",
      "Du hast alle Räder für die Zeitmaschine gesammelt! Lass uns zur Basis gehen und sie montieren",
      "Você coletou todas as rodas da máquina do tempo! Vamos para a base instalá-las",
      "타임머신의 바퀴를 모두 모았어! 기지로 가서 설치하자",
      "タイムマシンのタイヤをすべて集めた！基地に戻って取り付けよう",
      "你集齐了时光机的所有车轮！我们回基地安装它们吧"}},
    {"CAR_TUTORIAL_2",
     {"Go to base", "Иди на базу", "Ve a la base", "Geh zur Basis", "Vá para a base", "기지로 가", "基地へ向かえ",
      "前往基地"}},
    {"CAR_TUTORIAL_3",
     {"Install wheels on a time machine", "Установи колёса на машину времени",
      "Instala las ruedas en la máquina del tiempo", "Montiere die Räder an der Zeitmaschine",
      "Instale as rodas na máquina do tempo", "타임머신에 바퀴를 설치해", "タイムマシンにタイヤを取り付けよう",
      "为时光机安装车轮"}},

    // Barricades: the nail button and the plank shop's rows
    {"NAIL", {"Nail", "Прибить", "Clavar", "Nageln", "Pregar", "못 박기", "釘を打つ", "钉上"}},
    {"PLANK_HEALTH", {"Strength", "Прочность", "Resistencia", "Stärke", "Resistência", "내구도", "耐久力", "耐久度"}},
    {"PLANK_BUY", {"Buy", "Купить", "Comprar", "Kaufen", "Comprar", "구매", "購入", "购买"}},
    {"PLANK_USE", {"Use", "Использовать", "Usar", "Benutzen", "Usar", "사용", "使う", "使用"}},
    // Weapon skins: the skins window's captions and the skin names
    {"SKIN_DAMAGE", {"damage", "урона", "de daño", "Schaden", "de dano", "피해", "ダメージ", "伤害"}},
    {"SKIN_PARTS", {"Parts", "Части", "Piezas", "Teile", "Peças", "조각", "パーツ", "等级"}},
    {"SKIN_USE", {"Use", "Надеть", "Usar", "Benutzen", "Usar", "사용", "使う", "使用"}},
    {"SKIN_UPGRADE",
     {"Collect parts", "Собери части", "Reúne piezas", "Teile sammeln", "Reúna peças", "조각 모으기",
      "パーツを集めよう", "升级"}},
    {"SKIN_GOLD", {"Gold", "Золото", "Oro", "Gold", "Ouro", "황금", "ゴールド", "黄金"}},
    {"SKIN_CAMO", {"Camouflage", "Камуфляж", "Camuflaje", "Tarnung", "Camuflagem", "위장", "迷彩", "迷彩"}},
    {"SKIN_DESERT", {"Desert", "Пустыня", "Desierto", "Wüste", "Deserto", "사막", "砂漠", "沙漠"}},
    {"SKIN_ARCTIC", {"Arctic", "Арктика", "Ártico", "Arktis", "Ártico", "북극", "北極", "北极"}},
    {"SKIN_RUST", {"Rust", "Ржавчина", "Óxido", "Rost", "Ferrugem", "녹", "サビ", "铁锈"}},
    {"SKIN_NEON", {"Neon", "Неон", "Neón", "Neon-Glanz", "Néon", "네온", "ネオン", "霓虹"}},
    {"SKIN_BLOOD", {"Blood", "Кровь", "Sangre", "Blut", "Sangue", "피", "ブラッド", "鲜血"}},
    {"SKIN_CHROME", {"Chrome", "Хром", "Cromo", "Chrom", "Cromo", "크롬", "クローム", "铬"}},
    // Leaderboard window of the menu (the desktop's local best scores)
    {"LEADERBOARD_WINDOW_TITLE",
     {"Best scores", "Лучшие результаты", "Mejores puntuaciones", "Bestenliste", "Melhores pontuações", "최고 점수",
      "ベストスコア", "最高分"}},
    {"LEADERBOARD_WINDOW_EMPTY",
     {"No scores yet. Finish a wave to set one!", "Результатов пока нет. Пройди волну, чтобы поставить первый!",
      "Aún no hay puntuaciones. ¡Termina una oleada para conseguir una!",
      "Noch keine Punkte. Überstehe eine Welle, um die erste zu setzen!",
      "Ainda não há pontuações. Termine uma onda para marcar a primeira!",
      "아직 점수가 없습니다. 웨이브를 끝내고 첫 점수를 남겨 보세요!",
      "まだスコアがありません。ウェーブをクリアして記録を作ろう!", "还没有分数。完成一波来创造第一个记录!"}},
    // Weapon shop, level map and travel: item and level names, the inventory's use label
    {"ITEM_MACHETE", {"Machete", "Мачете", "Machete", "Machete", "Facão", "마체테", "マチェーテ", "砍刀"}},
    {"ITEM_PISTOL", {"Pistol", "Пистолет", "Pistola", "Pistole", "Pistola", "권총", "ピストル", "手枪"}},
    {"ITEM_ASSAULT_RIFLE",
     {"Assault Rifle", "Автомат", "Fusil de asalto", "Sturmgewehr", "Fuzil de assalto", "돌격소총", "アサルトライフル",
      "突击步枪"}},
    {"ITEM_SHOTGUN",
     {"Shotgun", "Дробовик", "Escopeta", "Schrotflinte", "Espingarda", "산탄총", "ショットガン", "霰弹枪"}},
    {"ITEM_MINIGUN",
     {"Minigun", "Миниган", "Ametralladora rotativa", "Minigun", "Metralhadora giratória", "미니건", "ミニガン",
      "加特林机枪"}},
    {"ITEM_FLAMETHROWER",
     {"Flamethrower", "Огнемёт", "Lanzallamas", "Flammenwerfer", "Lança-chamas", "화염방사기", "火炎放射器",
      "火焰喷射器"}},
    {"ITEM_ROCKET_LAUNCHER",
     {"Rocket Launcher", "Ракетница", "Lanzacohetes", "Raketenwerfer", "Lança-foguetes", "로켓 발사기",
      "ロケットランチャー", "火箭筒"}},
    {"ITEM_GRENADE_LAUNCHER",
     {"Grenade Launcher", "Гранатомёт", "Lanzagranadas", "Granatwerfer", "Lança-granadas", "유탄 발사기",
      "グレネードランチャー", "榴弹发射器"}},
    {"ITEM_HAND_GRENADE",
     {"Hand Grenade", "Граната", "Granada de mano", "Handgranate", "Granada de mão", "수류탄", "手榴弾", "手榴弹"}},
    {"ITEM_MEDIC_BAG",
     {"Medic Bag", "Аптечка", "Botiquín", "Verbandskasten", "Kit médico", "구급상자", "救急箱", "医疗包"}},
    {"SHOP_USE", {"Use", "Взять", "Usar", "Nehmen", "Usar", "사용", "装備", "装备"}},
    {"LEVEL_NAME_BASE", {"Base", "База", "Base", "Basis", "Base", "기지", "基地", "基地"}},
    {"LEVEL_NAME_FARMHOUSE", {"Farmhouse", "Ферма", "Granja", "Bauernhof", "Fazenda", "농가", "農家", "农舍"}},
    {"LEVEL_NAME_WAREHOUSE", {"Warehouse", "Склад", "Almacén", "Lagerhalle", "Armazém", "창고", "倉庫", "仓库"}},
    {"LEVEL_NAME_SCHOOL", {"School", "Школа", "Escuela", "Schule", "Escola", "학교", "学校", "学校"}},
    {"LEVEL_NAME_HOSPITAL", {"Hospital", "Больница", "Hospital", "Krankenhaus", "Hospital", "병원", "病院", "医院"}},
    {"LEVEL_NAME_SUBWAY_STATION",
     {"Subway station", "Станция метро", "Estación de metro", "U-Bahnhof", "Estação de metrô", "지하철역", "地下鉄の駅",
      "地铁站"}},
    {"LEVEL_NAME_MILITARY_BASE",
     {"Military base", "Военная база", "Base militar", "Militärbasis", "Base militar", "군사 기지", "軍事基地",
      "军事基地"}},
    {"NO_CAR_PART",
     {"No car part here", "Здесь нет деталей", "Aquí no hay piezas", "Hier gibt es kein Teil", "Aqui não há peças",
      "여기에는 부품이 없다", "ここに部品はない", "这里没有零件"}},
    // Menu buttons, settings and window titles that the scenes show, and the
    // quality level names of the settings list
    {"LEADERBOARD",
     {"Leaderboard", "Таблица лидеров", "Clasificación", "Bestenliste", "Classificação", "리더보드", "ランキング",
      "排行榜"}},
    {"MORE_GAMES",
     {"More games", "Другие игры", "Más juegos", "Weitere Spiele", "Mais jogos", "더 많은 게임", "その他のゲーム",
      "更多游戏"}},
    {"QUIT", {"Quit", "Выйти", "Salir", "Beenden", "Sair", "종료", "終了", "退出"}},
    {"PRIVACY",
     {"Privacy", "Приватность", "Privacidad", "Datenschutz", "Privacidade", "개인정보 보호", "プライバシー", "隐私"}},
    {"BACK", {"Back", "Назад", "Atrás", "Zurück", "Voltar", "뒤로", "戻る", "返回"}},
    {"OK", {"OK", "ОК", "Aceptar", "OK", "OK", "확인", "OK", "确定"}},
    {"CAR_PARTS",
     {"Car parts", "Детали машины", "Piezas del coche", "Autoteile", "Peças do carro", "자동차 부품", "車のパーツ",
      "汽车零件"}},
    {"LEVEL_OFFER",
     {"Level offer", "Предложение уровня", "Oferta de nivel", "Level-Angebot", "Oferta de nível", "레벨 제안",
      "レベルのオファー", "关卡优惠"}},
    {"QUALITY_VERY_LOW",
     {"Very low", "Очень низкое", "Muy baja", "Sehr niedrig", "Muito baixa", "매우 낮음", "最低", "较低"}},
    {"QUALITY_LOW", {"Low", "Низкое", "Baja", "Niedrig", "Baixa", "낮음", "低", "低"}},
    {"QUALITY_MEDIUM", {"Medium", "Среднее", "Media", "Mittel", "Média", "보통", "中", "适中"}},
    {"QUALITY_HIGH", {"High", "Высокое", "Alta", "Hoch", "Alta", "높음", "高", "高"}},
    {"QUALITY_VERY_HIGH",
     {"Very high", "Очень высокое", "Muy alta", "Sehr hoch", "Muito alta", "매우 높음", "最高", "较高"}},
    {"QUALITY_ULTRA", {"Ultra", "Ультра", "Ultra", "Ultra", "Ultra", "울트라", "ウルトラ", "极致"}},
};
// NOLINTEND(bugprone-suspicious-missing-comma)

constexpr std::size_t MultiLanguages::catalogueSize = std::size(MultiLanguages::catalogue);

namespace {

// The row of a key, found while the program compiles: an accessor whose key
// is missing from the table is a build error, not a wrong text at run time.
template <class Rows>
consteval std::size_t RowOf(const Rows& rows, std::string_view key) {
    // A plain linear scan is enough, because consteval makes the compiler do the walking and the
    // running game pays nothing for it. Rows is deduced as the array type itself, so std::size
    // knows the real row count and no separate length can drift from the table. For example,
    // START_GAME is found at row 0, EXIT at row 4 and SHOP at row 6.
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        // Compares the whole key and its case, so "Shop" would not match "SHOP", and PLANK_1 is
        // not confused with PLANK_TUTORIAL_1. The first match wins if a key appears twice. The map
        // behind MultiLanguages::Text is filled with emplace, which also keeps the first row, so
        // both ways of reaching a text agree even then.
        if (rows[row].key == key) return row;
    }
    // Reached only when no row matched. A throw cannot be part of a constant expression, so
    // arriving here stops the build at the accessor that asked for the key. Nothing is ever thrown
    // at run time, and the string serves only to explain the compiler's error.
    throw "text key missing from the catalogue";
}

}  // namespace

// Defines one accessor, using KEY both as the method's name and, through #KEY, as the catalogue
// key, so the two cannot differ. The constexpr row forces the search into the build; only Entry
// runs in the game, choosing the column from Language on each call. With Language "de", SHOP() is
// row 6, column 3, "Laden". A reference obtained earlier keeps pointing at the old language's
// text, so callers must call again after a change. Being members, the accessors may use the
// private catalogue and Entry. A preprocessor macro with a key's name would alter the method name
// but not #KEY.
#define EMBERLINE_TEXT_KEY(KEY)                             \
    const std::string& MultiLanguages::KEY() {              \
        constexpr std::size_t row = RowOf(catalogue, #KEY); \
        return Entry(row);                                  \
    }

// One line per accessor declared in the class. A new text needs three matching edits: a catalogue
// row, a declaration in the header and a line here. A line without a row or a declaration fails to
// compile, while a declaration without a line fails at link time once something calls it. A row
// without an accessor still builds and can be reached through Text and Keys. The order here is
// free, and rows may be inserted or moved in the table, since each index is worked out again
// whenever this source is compiled.
EMBERLINE_TEXT_KEY(START_GAME)
EMBERLINE_TEXT_KEY(SETTINGS)
EMBERLINE_TEXT_KEY(QUALITY)
EMBERLINE_TEXT_KEY(LANGUAGE)
EMBERLINE_TEXT_KEY(EXIT)
EMBERLINE_TEXT_KEY(INVENTORY)
EMBERLINE_TEXT_KEY(SHOP)
EMBERLINE_TEXT_KEY(CLOSE)
EMBERLINE_TEXT_KEY(PAUSE)
EMBERLINE_TEXT_KEY(RESUME)
EMBERLINE_TEXT_KEY(MAIN_MENU)
EMBERLINE_TEXT_KEY(RESTART_GAME)
EMBERLINE_TEXT_KEY(RECOVERY)
EMBERLINE_TEXT_KEY(PLANK_SHOP)
EMBERLINE_TEXT_KEY(SKINS_SHOP)
EMBERLINE_TEXT_KEY(LEVEL_MAP)
EMBERLINE_TEXT_KEY(SCORE_TABLE)
EMBERLINE_TEXT_KEY(RATE_US)
EMBERLINE_TEXT_KEY(RATE_YES)
EMBERLINE_TEXT_KEY(RATE_LATER)
EMBERLINE_TEXT_KEY(START_MESSAGE)
EMBERLINE_TEXT_KEY(SPAWN_MESSAGE)
EMBERLINE_TEXT_KEY(SHOP_MESSAGE)
EMBERLINE_TEXT_KEY(GAME_OVER_MESSAGE)
EMBERLINE_TEXT_KEY(ZOMBIES)
EMBERLINE_TEXT_KEY(ZOMBIE_COUNT)
EMBERLINE_TEXT_KEY(SCORE)
EMBERLINE_TEXT_KEY(CURRENT_WAVE)
EMBERLINE_TEXT_KEY(INTERNET_MESSAGE)
EMBERLINE_TEXT_KEY(ERROR_SERVER)
EMBERLINE_TEXT_KEY(ERROR_MESSAGE)
EMBERLINE_TEXT_KEY(LEVEL_SHOP_MESSAGE)
EMBERLINE_TEXT_KEY(LEVEL_SHOP_MESSAGE_ADS)
EMBERLINE_TEXT_KEY(LEVEL)
EMBERLINE_TEXT_KEY(SALE)
EMBERLINE_TEXT_KEY(ACTION)
EMBERLINE_TEXT_KEY(GET_FREE)
EMBERLINE_TEXT_KEY(ADVERTISING)
EMBERLINE_TEXT_KEY(ENTER)
EMBERLINE_TEXT_KEY(SECRET_ROOM_NOTIFICATION_TITLE)
EMBERLINE_TEXT_KEY(SECRET_ROOM_NOTIFICATION_BODY)
EMBERLINE_TEXT_KEY(LEVEL_SALE_NOTIFICATION_TITLE)
EMBERLINE_TEXT_KEY(LEVEL_SALE_NOTIFICATION_BODY)
EMBERLINE_TEXT_KEY(PLANK_0)
EMBERLINE_TEXT_KEY(PLANK_1)
EMBERLINE_TEXT_KEY(PLANK_2)
EMBERLINE_TEXT_KEY(PLANK_3)
EMBERLINE_TEXT_KEY(PLANK_4)
EMBERLINE_TEXT_KEY(CAR_DETAIL_0)
EMBERLINE_TEXT_KEY(CAR_DETAIL_1)
EMBERLINE_TEXT_KEY(CAR_DETAIL_2)
EMBERLINE_TEXT_KEY(CAR_DETAIL_3)
EMBERLINE_TEXT_KEY(CAR_DETAIL_4)
EMBERLINE_TEXT_KEY(CAR_DETAIL_5)
EMBERLINE_TEXT_KEY(CAR_DETAIL_6)
EMBERLINE_TEXT_KEY(CAR_DETAIL_7)
EMBERLINE_TEXT_KEY(CAR_DETAIL_8)
EMBERLINE_TEXT_KEY(CAR_DETAIL_9)
EMBERLINE_TEXT_KEY(CAR_DETAIL_10)
EMBERLINE_TEXT_KEY(CAR_DETAIL_11)
EMBERLINE_TEXT_KEY(CAR_DETAIL_12)
EMBERLINE_TEXT_KEY(CAR_DETAIL_13)
EMBERLINE_TEXT_KEY(CAR_DETAIL_14)
EMBERLINE_TEXT_KEY(CAR_DETAIL_15)
EMBERLINE_TEXT_KEY(STAGE)
EMBERLINE_TEXT_KEY(INSTALL)
EMBERLINE_TEXT_KEY(TUTORIAL_1)
EMBERLINE_TEXT_KEY(TUTORIAL_2)
EMBERLINE_TEXT_KEY(TUTORIAL_3)
EMBERLINE_TEXT_KEY(TUTORIAL_4)
EMBERLINE_TEXT_KEY(TUTORIAL_5)
EMBERLINE_TEXT_KEY(TUTORIAL_6)
EMBERLINE_TEXT_KEY(TUTORIAL_7)
EMBERLINE_TEXT_KEY(TUTORIAL_8)
EMBERLINE_TEXT_KEY(TUTORIAL_9)
EMBERLINE_TEXT_KEY(TUTORIAL_10)
EMBERLINE_TEXT_KEY(TUTORIAL_11)
EMBERLINE_TEXT_KEY(TUTORIAL_12)
EMBERLINE_TEXT_KEY(SECRET_TUTORIAL_1)
EMBERLINE_TEXT_KEY(SECRET_TUTORIAL_2)
EMBERLINE_TEXT_KEY(PLANK_TUTORIAL_1)
EMBERLINE_TEXT_KEY(CAR_TUTORIAL_1)
EMBERLINE_TEXT_KEY(CAR_TUTORIAL_2)
EMBERLINE_TEXT_KEY(CAR_TUTORIAL_3)
EMBERLINE_TEXT_KEY(NAIL)
EMBERLINE_TEXT_KEY(PLANK_HEALTH)
EMBERLINE_TEXT_KEY(PLANK_BUY)
EMBERLINE_TEXT_KEY(PLANK_USE)
EMBERLINE_TEXT_KEY(SKIN_DAMAGE)
EMBERLINE_TEXT_KEY(SKIN_PARTS)
EMBERLINE_TEXT_KEY(SKIN_USE)
EMBERLINE_TEXT_KEY(SKIN_UPGRADE)
EMBERLINE_TEXT_KEY(SKIN_GOLD)
EMBERLINE_TEXT_KEY(SKIN_CAMO)
EMBERLINE_TEXT_KEY(SKIN_DESERT)
EMBERLINE_TEXT_KEY(SKIN_ARCTIC)
EMBERLINE_TEXT_KEY(SKIN_RUST)
EMBERLINE_TEXT_KEY(SKIN_NEON)
EMBERLINE_TEXT_KEY(SKIN_BLOOD)
EMBERLINE_TEXT_KEY(SKIN_CHROME)
EMBERLINE_TEXT_KEY(LEADERBOARD_WINDOW_TITLE)
EMBERLINE_TEXT_KEY(LEADERBOARD_WINDOW_EMPTY)
EMBERLINE_TEXT_KEY(ITEM_MACHETE)
EMBERLINE_TEXT_KEY(ITEM_PISTOL)
EMBERLINE_TEXT_KEY(ITEM_ASSAULT_RIFLE)
EMBERLINE_TEXT_KEY(ITEM_SHOTGUN)
EMBERLINE_TEXT_KEY(ITEM_MINIGUN)
EMBERLINE_TEXT_KEY(ITEM_FLAMETHROWER)
EMBERLINE_TEXT_KEY(ITEM_ROCKET_LAUNCHER)
EMBERLINE_TEXT_KEY(ITEM_GRENADE_LAUNCHER)
EMBERLINE_TEXT_KEY(ITEM_HAND_GRENADE)
EMBERLINE_TEXT_KEY(ITEM_MEDIC_BAG)
EMBERLINE_TEXT_KEY(SHOP_USE)
EMBERLINE_TEXT_KEY(LEVEL_NAME_BASE)
EMBERLINE_TEXT_KEY(LEVEL_NAME_FARMHOUSE)
EMBERLINE_TEXT_KEY(LEVEL_NAME_WAREHOUSE)
EMBERLINE_TEXT_KEY(LEVEL_NAME_SCHOOL)
EMBERLINE_TEXT_KEY(LEVEL_NAME_HOSPITAL)
EMBERLINE_TEXT_KEY(LEVEL_NAME_SUBWAY_STATION)
EMBERLINE_TEXT_KEY(LEVEL_NAME_MILITARY_BASE)
EMBERLINE_TEXT_KEY(NO_CAR_PART)
// Menu buttons, settings, window titles and quality names
EMBERLINE_TEXT_KEY(LEADERBOARD)
EMBERLINE_TEXT_KEY(MORE_GAMES)
EMBERLINE_TEXT_KEY(QUIT)
EMBERLINE_TEXT_KEY(PRIVACY)
EMBERLINE_TEXT_KEY(BACK)
EMBERLINE_TEXT_KEY(OK)
EMBERLINE_TEXT_KEY(CAR_PARTS)
EMBERLINE_TEXT_KEY(LEVEL_OFFER)
EMBERLINE_TEXT_KEY(QUALITY_VERY_LOW)
EMBERLINE_TEXT_KEY(QUALITY_LOW)
EMBERLINE_TEXT_KEY(QUALITY_MEDIUM)
EMBERLINE_TEXT_KEY(QUALITY_HIGH)
EMBERLINE_TEXT_KEY(QUALITY_VERY_HIGH)
EMBERLINE_TEXT_KEY(QUALITY_ULTRA)

#undef EMBERLINE_TEXT_KEY

}  // namespace game
