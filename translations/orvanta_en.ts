<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Bitmap</name>
    <message>
        <source>это не файл с рисунком BMP</source>
        <translation>this is not a BMP picture file</translation>
    </message>
    <message>
        <source>заголовок рисунка повреждён</source>
        <translation>the picture&apos;s header is damaged</translation>
    </message>
    <message>
        <source>размеры рисунка недопустимы</source>
        <translation>the picture&apos;s size is not valid</translation>
    </message>
    <message>
        <source>рисунок слишком велик: %1 x %2 точек, а допускается не больше %3 x %3</source>
        <translation>the picture is too large: %1 x %2 pixels, at most %3 x %3 are allowed</translation>
    </message>
    <message>
        <source>глубина цвета рисунка не поддерживается</source>
        <translation>the picture&apos;s colour depth is not supported</translation>
    </message>
    <message>
        <source>файл рисунка обрезан</source>
        <translation>the picture file is cut short</translation>
    </message>
    <message>
        <source>сжатие рисунка не поддерживается</source>
        <translation>the picture&apos;s compression is not supported</translation>
    </message>
    <message>
        <source>файл не читается (%1)</source>
        <translation>the file cannot be read (%1)</translation>
    </message>
    <message>
        <source>не удаётся открыть файл</source>
        <translation>the file cannot be opened</translation>
    </message>
    <message>
        <source>файл не читается как рисунок</source>
        <translation>the file cannot be read as a picture</translation>
    </message>
    <message>
        <source>рисунок не помещается в памяти</source>
        <translation>the picture does not fit in memory</translation>
    </message>
    <message>
        <source>рисунок не кодируется</source>
        <translation>the picture cannot be encoded</translation>
    </message>
    <message>
        <source>файл не создаётся (%1)</source>
        <translation>the file cannot be created (%1)</translation>
    </message>
    <message>
        <source>файл не дописан до конца (%1)</source>
        <translation>the file could not be written to the end (%1)</translation>
    </message>
</context>
<context>
    <name>EditorCommands</name>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Редактор карт</source>
        <translation>Map editor</translation>
    </message>
    <message>
        <source>Пустое поле</source>
        <translation>Empty field</translation>
    </message>
    <message>
        <source>Открыть карту</source>
        <translation>Open map</translation>
    </message>
    <message>
        <source>Сохранить карту</source>
        <translation>Save map</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Проверить карту</source>
        <translation>Test play</translation>
    </message>
    <message>
        <source>Оценить карту</source>
        <translation>Check map</translation>
    </message>
    <message>
        <source>Панель инструментов</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Окружность</source>
        <translation>Ring</translation>
    </message>
    <message>
        <source>Кисть</source>
        <translation>Brush</translation>
    </message>
    <message>
        <source>Круг</source>
        <translation>Disc</translation>
    </message>
    <message>
        <source>Линия</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Заливка</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Выбрать цвет шарика</source>
        <translation>Ball colour</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Жёлтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Бирюзовый</source>
        <translation>Turquoise</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Сиреневый</source>
        <translation>Lilac</translation>
    </message>
    <message>
        <source>Случайный</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Покинуть редактор карт</source>
        <translation>Leave the editor</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Правила игры</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Редактор карт [%1]</source>
        <translation>Map editor [%1]</translation>
    </message>
    <message>
        <source>Файл не сохранён. Хотите ли вы сохранить его?</source>
        <translation>The map is not saved. Do you want to save it?</translation>
    </message>
    <message>
        <source>Файл уже существует. Перезаписать?</source>
        <translation>The file already exists. Replace it?</translation>
    </message>
</context>
<context>
    <name>Graphics</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ошибка при открытии файла с рисунком.</source>
        <translation>The picture file could not be opened.</translation>
    </message>
    <message>
        <source>Файл с рисунком «%1» не читается: %2.</source>
        <translation>The picture file “%1” cannot be read: %2.</translation>
    </message>
    <message>
        <source>Рисунок «%1» слишком мал: %2 x %3 точек, а нужно не меньше %4 x %5.</source>
        <translation>The picture “%1” is too small: %2 x %3 pixels, it needs at least %4 x %5.</translation>
    </message>
    <message>
        <source>Файл с кадрами пушки «%1» не читается: %2.</source>
        <translation>The gun frames file “%1” cannot be read: %2.</translation>
    </message>
    <message>
        <source>Рисунок «%1» слишком мал: %2 x %3 точек, а нужно не меньше %4 x %5. Удалите его, и кадры пушки будут построены заново.</source>
        <translation>The picture “%1” is too small: %2 x %3 pixels, it needs at least %4 x %5. Delete it, and the gun frames will be built again.</translation>
    </message>
    <message>
        <source>Не удаётся записать файл с кадрами пушки «%1»: %2.</source>
        <translation>The gun frames file “%1” cannot be written: %2.</translation>
    </message>
</context>
<context>
    <name>HighScore</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Не удалось прочитать список результатов из файла game.hs: %1. Файл останется как есть.</source>
        <translation>The high scores could not be read from the file game.hs: %1. The file is left as it is.</translation>
    </message>
    <message>
        <source>Файл списка результатов game.hs слишком велик: в нём %1 записей, а список держит не больше %2. Показаны лучшие десять из файла; сам файл останется как есть, и результаты этой игры в него не запишутся.</source>
        <translation>The high-score file game.hs is too large: it holds %1 records, and the list keeps at most %2. The best ten of the file are shown; the file is left as it is, and the scores of this session will not be written to it.</translation>
    </message>
    <message>
        <source>Не удалось сохранить список результатов в файл game.hs в папке «%1»: %2.

Выйти без сохранения? Если нет, освободите место или откройте доступ к папке и закройте игру снова.</source>
        <translation>The high scores could not be saved to the file game.hs in the folder “%1”: %2.

Quit without saving them? If not, free some space or allow access to the folder, then close the game again.</translation>
    </message>
    <message>
        <source>Место	Имя пользователя		Счёт</source>
        <translation>Place	Player		Score</translation>
    </message>
</context>
<context>
    <name>InfoSwitches</name>
    <message>
        <source>Использование: orvanta [-f] [--lang=ru|en] [--help] [--version]
Орванта: стреляйте цветными шариками в висящую гроздь шаров и очистите поле.

  -f, -F, /f, /F  полноэкранный режим: картинка 330 x 630 в центре чёрного экрана
  --lang=ru|en    язык игры: русский или английский; без него язык берётся из системы
  --help          показать эту справку и выйти
  --version       показать версию программы и выйти

Прочие аргументы не учитываются.
</source>
        <translation>Usage: orvanta [-f] [--lang=ru|en] [--help] [--version]
Orvanta: shoot coloured balls into the hanging mass of balls and clear the field.

  -f, -F, /f, /F  full screen: the 330 x 630 picture in the middle of a black screen
  --lang=ru|en    the game&apos;s language, Russian or English; without it, the system&apos;s
  --help          show this help and exit
  --version       show the program&apos;s version and exit

Other arguments are ignored.
</translation>
    </message>
    <message>
        <source>orvanta: не удалось вывести ответ: %1
</source>
        <translation>orvanta: the answer could not be written: %1
</translation>
    </message>
    <message>
        <source>orvanta: не удалось вывести ответ
</source>
        <translation>orvanta: the answer could not be written
</translation>
    </message>
</context>
<context>
    <name>MapCheck</name>
    <message>
        <source>Карта пуста: на ней нет ни одного шарика, играть на ней нельзя.</source>
        <translation>The map is empty: it has no balls, so it cannot be played.</translation>
    </message>
    <message>
        <source>Висят ни на чём, не связаны с верхним рядом (столбец, ряд): %1</source>
        <translation>Hanging from nothing, not joined to the top row (column, row): %1</translation>
    </message>
    <message>
        <source>Вне поля, в столбце 10 чётного ряда, игра их уберёт (столбец, ряд): %1</source>
        <translation>Outside the field, in column 10 of an even row; the game removes them (column, row): %1</translation>
    </message>
    <message>
        <source>В ряду 15, при первом опускании потолка будет потеряна попытка (столбец, ряд): %1</source>
        <translation>In row 15: the first time the ceiling comes down a chance is lost (column, row): %1</translation>
    </message>
    <message>
        <source>Выиграно: %1 из %2
</source>
        <translation>Won: %1 of %2
</translation>
    </message>
    <message>
        <source>Выстрелов в выигранной игре, в среднем: %1
</source>
        <translation>Shots in a won play, on average: %1
</translation>
    </message>
    <message>
        <source>Потеряно попыток, в среднем: %1
</source>
        <translation>Chances lost, on average: %1
</translation>
    </message>
    <message>
        <source>Сложность: бот ни разу не выиграл, труднее любого из тридцати уровней</source>
        <translation>Difficulty: the bot never won; harder than any of the thirty levels</translation>
    </message>
    <message>
        <source>Сложность: примерно как уровень %1</source>
        <translation>Difficulty: about like level %1</translation>
    </message>
</context>
<context>
    <name>MapCheckWindow</name>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Бирюзовый</source>
        <translation>Turquoise</translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Жёлтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Сиреневый</source>
        <translation>Lilac</translation>
    </message>
    <message>
        <source>Оценка карты</source>
        <translation>Map check</translation>
    </message>
    <message>
        <source>Шарики</source>
        <translation>Balls</translation>
    </message>
    <message>
        <source>Замечания</source>
        <translation>Problems</translation>
    </message>
    <message>
        <source>Сложность (бот играет карту 100 раз)</source>
        <translation>Difficulty (the bot plays the map 100 times)</translation>
    </message>
    <message>
        <source>%v из %m</source>
        <translation>%v of %m</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Всего: %1, цветов: %2</source>
        <translation>In all: %1, colours: %2</translation>
    </message>
    <message>
        <source>Нет.</source>
        <translation>None.</translation>
    </message>
    <message>
        <source>Играть нечего: на карте нет шариков.</source>
        <translation>Nothing to play: the map has no balls.</translation>
    </message>
    <message>
        <source>Остановлено.</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>Бот играет...</source>
        <translation>The bot is playing...</translation>
    </message>
    <message>
        <source>
Остановлено: сыграно %1 из %2.</source>
        <translation>
Stopped: %1 of %2 played.</translation>
    </message>
</context>
<context>
    <name>MapFile</name>
    <message>
        <source> Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ошибка при открытие файла.</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message>
        <source>Файл карты %1 не читается: %2. Карта не загружена.</source>
        <translation>The map file %1 cannot be read: %2. The map was not loaded.</translation>
    </message>
    <message>
        <source>Файл карты %1 повреждён: в нём меньше 150 записей. Карта не загружена.</source>
        <translation>The map file %1 is damaged: it has fewer than 150 records. The map was not loaded.</translation>
    </message>
    <message>
        <source>Файл карты %1 повреждён: у шарика неизвестный цвет. Карта не загружена.</source>
        <translation>The map file %1 is damaged: a ball has an unknown colour. The map was not loaded.</translation>
    </message>
    <message>
        <source>Ошибка при записи файла.
«%1»: %2.</source>
        <translation>The file could not be written.
“%1”: %2.</translation>
    </message>
</context>
<context>
    <name>MapRecovery</name>
    <message>
        <source>Найдена несохранённая карта «%1». Восстановить её?</source>
        <translation>An unsaved map “%1” was found. Bring it back?</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Резервная копия карты больше не сохраняется: если программа завершится аварийно, несохранённые изменения пропадут. Сохраните карту.</source>
        <translation>The map&apos;s backup copy can no longer be kept: if the game stops abnormally, unsaved changes will be lost. Save the map.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Orvanta · 2026 · с любовью к шарикам</source>
        <translation>Orvanta · 2026 · made with love for balls</translation>
    </message>
    <message>
        <source>Не удаётся прочитать файл рисунка &quot;%1&quot; (%2). Меню показано без рисунков, пока файл не станет читаемым.</source>
        <translation>The picture file &quot;%1&quot; cannot be read (%2). The menu is shown without pictures until the file can be read.</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>файл не найден или недоступен</source>
        <translation>the file is missing or cannot be reached</translation>
    </message>
</context>
<context>
    <name>NewGame</name>
    <message>
        <source>В карте%1 нет ни одного шарика, играть на ней нельзя.</source>
        <translation>The map%1 has no balls, so it cannot be played.</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>PlayScreen</name>
    <message>
        <source>Счёт</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Шанс</source>
        <translation>Chances</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ScorePanel</name>
    <message>
        <source>Добавление в список результатов</source>
        <translation>Add to the high scores</translation>
    </message>
    <message>
        <source>Ваш счёт: %d</source>
        <translation>Your score: %d</translation>
    </message>
    <message>
        <source>Ваше имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ваш счёт: %1</source>
        <translation>Your score: %1</translation>
    </message>
</context>
<context>
    <name>ScreenFlow</name>
    <message>
        <source>Новая игра</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Редактор карт</source>
        <translation>Map editor</translation>
    </message>
    <message>
        <source>Чемпионы</source>
        <translation>High scores</translation>
    </message>
    <message>
        <source>Правила</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Вернуться</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Случайная карта</source>
        <translation>Random map</translation>
    </message>
    <message>
        <source>Из файла</source>
        <translation>From a file</translation>
    </message>
    <message>
        <source>Турнир</source>
        <translation>Tournament</translation>
    </message>
    <message>
        <source>победа</source>
        <translation>won</translation>
    </message>
    <message>
        <source>поражение</source>
        <translation>lost</translation>
    </message>
    <message>
        <source>Вы проиграли!!!</source>
        <translation>You lost!!!</translation>
    </message>
    <message>
        <source>Редактор карт в полноэкранном режиме не работает</source>
        <translation>The map editor does not work in full screen</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Проверка карты [%1]</source>
        <translation>Test play [%1]</translation>
    </message>
    <message>
        <source>Проверка карты: %1
выстрелы: %2, очки: %3</source>
        <translation>Test play: %1
shots: %2, score: %3</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>нет доступа</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>путь проходит не через папку</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>this is not a regular file</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>файл занят</source>
        <translation>the file is busy</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Инициализация...</source>
        <translation>Starting...</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Линия шариков</source>
        <translation>Line of balls</translation>
    </message>
    <message>
        <source>Окружность из шариков</source>
        <translation>Ring of balls</translation>
    </message>
    <message>
        <source>Круг из шариков</source>
        <translation>Disc of balls</translation>
    </message>
    <message>
        <source>Заливка из шариков</source>
        <translation>Fill with balls</translation>
    </message>
    <message>
        <source>Кисточка</source>
        <translation>Brush</translation>
    </message>
    <message>
        <source>Редактор уровней</source>
        <translation>Level editor</translation>
    </message>
    <message>
        <source>Текущий шарик</source>
        <translation>Current ball</translation>
    </message>
    <message>
        <source>Текущий шарик (%1–%2, случайный: %3)</source>
        <translation>Current ball (%1–%2, random: %3)</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Игра: Orvanta</source>
        <translation>Game: Orvanta</translation>
    </message>
    <message>
        <source>© 2026 Авторы Orvanta. Лицензия GNU GPL 3+.</source>
        <translation>© 2026 The Orvanta authors. GNU GPL 3+.</translation>
    </message>
    <message>
        <source>Версия: 0.4.12.31 (Бета 4)</source>
        <translation>Version: 0.4.12.31 (Beta 4)</translation>
    </message>
    <message>
        <source>Игру проверяли и не давали нам покоя: Алина, Борис, Варвара, Глеб, Дарья, Ефим, Злата и Тимофей. Спасибо им за каждый найденный недочёт и за терпение к нашим шарикам.</source>
        <translation>Tested, and never left in peace, by Alina, Boris, Varvara, Gleb, Darya, Yefim, Zlata and Timofey. Thanks to them for every flaw they found and for their patience with our balls.</translation>
    </message>
    <message>
        <source>Хорошо</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Игра: &quot;Orvanta&quot;

Правила игры:
В игре даётся три шанса пройти карту.
В игре требуется сбить все шарики. Для того, чтобы сбить шарики, 
требуется собрать три и более шариков одного цвета. Все шарики, которые 
будут не прикреплены к верху сами или через другие шарики, упадут 
вместе с группой одинаковых шариков.
За три одинаковых шарика вам даётся 10 очков. За каждый следующий 
шарик такого же цвета даётся по 7 очков.
За каждый шарик другого цвета или такого же цвета, но не имеющего 
прямой связи с группой даётся по 4 очка.

Управление в игре:
Для поворота пушки влево требуется нажать клавишу Left или двинуть 
курсор к левому краю игрового поля.
Для поворота пушки вправо требуется нажать клавишу Right или двинуть 
курсор к правому краю игрового поля.
Для выстрела используется клавиша Up или левая кнопка мыши.
Внимание! Через 2.5 секунды шарик сам вылетает из пушки.

Управление в редакторе карт:
Левая кнопка мыши рисует выбранным цветом, а правая кнопка стирает.
Инструмент &quot;Окружность&quot; рисует окружность из 6 шариков. Центр 
окружности - место нажатия кнопки мыши.
Инструмент &quot;Круг&quot; рисует круг из 7 шариков. Центр расположен аналогично 
&quot;Окружности&quot;.
Инструмент &quot;Кисть&quot; рисует шарики там, где провели мышью с нажатой 
кнопкой.
Инструмент &quot;Линия&quot; рисует линию от места первого нажатия мыши до 
второго.
Инструмент &quot;Заливка&quot; закрашивает область одного цвета начиная с места 
нажатия кнопки мыши.

Обзор пунктов меню:
		Пункт меню &quot;Редактор карт&quot;:
	Пункт меню &quot;Пустое поле&quot; или Shift+F4 позволяет пустое поле для 
создания карты
	Пункт меню &quot;Открыть карту&quot; или Shift+F3 открывает раннее 
созданную карту для изменения
	Пункт меню &quot;Сохранить карту&quot; или Shift+F2 сохраняет карту
	Пункт меню &quot;Сорханить как...&quot; сохраняет карту под новым именем
	Пункт меню &quot;Панель инструментов&quot; содержит набор инструметов 
для создания карты (кисть, окружность, круг, линия, заливка), а также 
выбор цвета кисти
	Пункт меню &quot;Покинуть редактор карт&quot; или F10  закрывает 
редактор карт и открывает игру
	Пункт меню &quot;Выход&quot; или Esc закрывает программу.

		Пункт меню &quot;Справка&quot;:
	Пункт меню &quot;Правила игры&quot; или F1 показывает это окно
	Пункт меню &quot;О программе&quot; или F6 показывает общую информацию 
о программе</source>
        <translation>Game: &quot;Orvanta&quot;

How to play:
A mass of coloured balls hangs from the ceiling. Shoot balls from the gun at the bottom to clear the whole field.
A ball sticks where it touches the mass or the ceiling. Three or more connected balls of one colour burst, and every ball that no longer hangs from the top, by itself or through other balls, falls with them.
Three balls of one colour give 10 points, each further ball of that colour 7 points, and each ball that falls with them 4 points.
Every tenth shot pushes the mass one row down. A shot that cannot be placed, or balls pushed into the bottom rows, cost one of your three chances and 100 points. Clear the field to win the map.
Careful! If you wait too long, the gun fires by itself.

Playing:
Left and Right arrows turn the gun 5 degrees; Shift+Left and Shift+Right turn it 1 degree for a fine aim. Moving the mouse left or right turns it too.
Up arrow or any mouse button fires.
Esc, P or Pause pauses the play and opens the pause menu; Esc in the pause menu ends the game.
M switches the sound on or off, in play and in the menus.

The menus:
Down and Tab highlight the next element, Up and Shift+Tab the previous one, Home and End the first and the last. Enter, Return or Space runs the highlighted element, as a click does.
&quot;New game&quot; offers a random map, a map from a file, or a tournament: every map of the current folder in turn, with the score carried on. After a won play you can put your name on the high-score list.

The map editor:
The left mouse button paints with the chosen colour, any other button erases.
&quot;Line&quot; (L) draws a line of balls from the first click to the second.
&quot;Ring&quot; (O) draws a ring of 6 balls around the cell you click.
&quot;Disc&quot; (C) draws a disc of 7 balls around the cell you click.
&quot;Fill&quot; (F) paints the connected region of one colour, starting where you click.
&quot;Brush&quot; (B) paints where you move the mouse with the button held.
Keys 1 to 6 choose the colours in the order of the palette&apos;s strip (blue, turquoise, green, yellow, red, lilac), 7 a random colour for each ball. Click the palette&apos;s ball to choose a colour with the mouse.

The editor&apos;s menu:
		&quot;Map editor&quot; menu:
	&quot;Empty field&quot; or Shift+F4 starts a new, empty map
	&quot;Open map&quot; or Shift+F3 opens a saved map to change it
	&quot;Save map&quot; or Shift+F2 saves the map
	&quot;Undo&quot; (Ctrl+Z) and &quot;Redo&quot; (Ctrl+Y or Ctrl+Shift+Z) take back or repeat a step, a stroke at a time
	&quot;Test play&quot; or F9 plays the map on screen and comes back to the editor as it was
	&quot;Check map&quot; or F8 shows the map&apos;s balls, its problems and how hard the bot finds it
	&quot;Tools&quot; holds the tools (line, ring, disc, fill, brush) and the choice of the ball colour
	&quot;Leave the editor&quot; or F10 closes the editor and goes back to the game
	&quot;Quit&quot;, or Esc twice, ends the program; an unsaved map is offered for saving first

		&quot;Help&quot; menu:
	&quot;Rules&quot; or F1 shows this window
	&quot;About&quot; or F6 shows what the program is and who made it</translation>
    </message>
    <message>
        <source>Правила игры</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Хорошо</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Лучшие результаты</source>
        <translation>High scores</translation>
    </message>
    <message>
        <source>Хорошо</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
