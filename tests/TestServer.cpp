// The classroom's shared results server: a real PostgreSQL cluster started for these tests.
#include "ServerDiProva.h"
#include "TestSupport.h"

#include "app/Sessione.h"
#include "data/Coda.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/Server.h"
#include "data/ServerSetup.h"
#include "ui/MessageBox.h"

#include <QDate>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <tuple>

using data::Database;
using TestSupport::ArchivioDiProva;
using TestSupport::Motore;
using TestSupport::ServerDiProva;
using ui::MessageBox;

namespace {
#define SERVER_O_SALTA(s)                                    \
    ServerDiProva* s = ServerDiProva::istanza();             \
    if (!s && !ServerDiProva::installato())                  \
        QSKIP(qPrintable(ServerDiProva::perche()));          \
    QVERIFY2(s, qPrintable(ServerDiProva::perche()));

// The results on the server as name|topic, in stored order.
QStringList righe(Database& db)
{
    QSqlQuery q(db.connection());
    QStringList out;
    if (!q.exec(QStringLiteral(R"(SELECT "cognome e nome", "argomento" FROM "studenti" ORDER BY "id")")))
        return {QStringLiteral("ERRORE: ") + q.lastError().text()};
    while (q.next())
        out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
    return out;
}

// A result as a test page prepares it, stored the way the screens store it.
bool registra(Sessione& sessione, const QString& nome, const QString& argomento)
{
    auto rs = sessione.dbcorso->OpenRecordset(QStringLiteral("studenti"));
    rs->AddNew();
    rs->setField(QStringLiteral("punteggio"), 7);
    rs->setField(QStringLiteral("cognome e nome"), nome);
    rs->setField(QStringLiteral("argomento"), argomento);
    rs->setField(QStringLiteral("maxpunti"), 10);
    return sessione.registra(*rs, QStringLiteral("il risultato"));
}

// A waiting result as the queue keeps it.
data::Coda::Riga inCoda(const QString& nome, int punti, const QString& chiave)
{
    return {{QStringLiteral("cognome e nome"), nome}, {QStringLiteral("argomento"), QStringLiteral("prova")},
            {QStringLiteral("punteggio"), punti},     {QStringLiteral("maxpunti"), 10},
            {QStringLiteral("data"), QDate(2026, 12, 7)}, {QStringLiteral("chiave"), chiave}};
}

// The first value of `sql` on a connection of its own that `configura` points at a database; -1 on failure.
int conta(const QString& driver, const std::function<void(QSqlDatabase&)>& configura, const QString& sql)
{
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, QStringLiteral("conta"));
        configura(db);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                n = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("conta"));
    return n;
}
}  // namespace

class TestServer : public QObject {
    Q_OBJECT
private slots:
    void init() { TestSupport::prepara(); }
    void cleanup() { TestSupport::chiudiTutto(); }

    // What a configuration or the setup tool may say about the server, and what it may not.
    void serverIsRead_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("nome");  // empty: refused
        QTest::addColumn<QString>("errore");
        QTest::newRow("service") << "servizio=aula3" << "servizio \"aula3\"" << "";
        QTest::newRow("libpq's names") << "host=srv port=5433 dbname=placche user=docente"
                                       << "server srv:5433, banca dati \"placche\"" << "";
        QTest::newRow("address") << "postgresql://docente@srv.scuola.it:5432/placche?sslmode=require"
                                 << "server srv.scuola.it:5432, banca dati \"placche\"" << "";
        QTest::newRow("password in the address") << "postgresql://docente:segreta@srv/placche" << ""
                                                 << "la password non va scritta";
        QTest::newRow("password as a key") << "host=srv database=p password=segreta" << "" << "password";
        QTest::newRow("no equal sign") << "host=srv placche" << "" << "chiave=valore";
        QTest::newRow("a quote that would end libpq's value") << "host=srv database=p' host='altro" << ""
                                                               << "contiene spazi o segni";
        QTest::newRow("port not a number") << "host=srv porta=cinque database=p" << "" << "porta";
        QTest::newRow("unknown sslmode") << "host=srv database=p sslmode=forse" << "" << "sslmode";
        QTest::newRow("no database, no service") << "host=srv utente=docente" << "" << "manca";
    }
    void serverIsRead()
    {
        QFETCH(QString, testo);
        QFETCH(QString, nome);
        QFETCH(QString, errore);
        data::Server server;
        QString motivo;
        const bool letto = data::Server::leggi(testo, &server, &motivo) && (motivo = server.problema()).isEmpty();
        QVERIFY2(letto == !nome.isEmpty(), qPrintable(letto ? server.nome() : motivo));
        if (letto)
            QCOMPARE(server.nome(), nome);
        QVERIFY2(motivo.contains(errore) && !motivo.contains(QLatin1String("segreta")), qPrintable(motivo));
    }

    // Each way of not reaching the course on the server says so in its own words, naming the server and
    // never a password; the program does not start.
    void unreachableServerIsNamed_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("wrong password") << "intruso" << "non ha accettato la password";
        QTest::newRow("unknown host") << "host" << "non si trova nella rete";
        QTest::newRow("no such database") << "database" << "non c'è la banca dati";
        QTest::newRow("database without the tables") << "vuoto" << "non è pronto per il corso";
        QTest::newRow("server stopped") << "fermo" << "non risponde";
    }
    void unreachableServerIsNamed()
    {
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        SERVER_O_SALTA(s);
        const QString database = caso == QLatin1String("vuoto") ? s->nuovoDatabase() : s->nuovoArchivio();
        QVERIFY2(!database.isEmpty(), qPrintable(ServerDiProva::perche()));
        data::Server server = s->server(database, caso == QLatin1String("intruso") ? caso : QStringLiteral("docente"));
        if (caso == QLatin1String("host"))
            server.host = QStringLiteral("nessun-server.invalid");
        if (caso == QLatin1String("database"))
            server.database = QStringLiteral("non_esiste");
        ArchivioDiProva configurato(Motore::Server);  // a program folder, configured below to reach `server`
        QVERIFY(configurato.pronto());
        QSettings ini(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/placche/placche.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("archivio/host"), server.host);
        ini.setValue(QStringLiteral("archivio/database"), server.database);
        ini.setValue(QStringLiteral("archivio/utente"), server.utente);
        ini.sync();
        const bool fermo = caso == QLatin1String("fermo");
        QVERIFY(!fermo || s->ferma());
        const bool aperto = TestSupport::apriMenu();
        QVERIFY(!fermo || s->avvia());
        QVERIFY(!aperto);
        QVERIFY(TestSupport::codiceAvvio() != 0);
        QCOMPARE(MessageBox::shown().size(), 1);
        const QString errore = MessageBox::shown().first().text;
        QVERIFY2(errore.contains(motivo) && errore.contains(server.nome()), qPrintable(errore));
        QVERIFY2(!errore.contains(QLatin1String("segret")), qPrintable(errore));
    }

    // The setup may be run again at any time: it completes what is missing and never touches a result.
    void setupRunsAgainKeepingResults()
    {
        ArchivioDiProva archivio(Motore::Server);
        PRONTO(archivio);
        ServerDiProva* s = ServerDiProva::istanza();
        Sessione& sessione = TestSupport::sessione();
        sessione.dbcorso = archivio.apri();
        QVERIFY(sessione.dbcorso);
        QVERIFY(registra(sessione, QStringLiteral("Rossi Mario"), QStringLiteral("uno")));
        QVERIFY(registra(sessione, QStringLiteral("Bianchi Anna"), QStringLiteral("due")));
        const auto quante = [&](const char* sql) { return archivio.interroga(QString::fromUtf8(sql)).toInt(); };
        const int domande = quante(R"(SELECT COUNT(*) FROM "domande1")");
        QVERIFY(domande > 0);
        // A teacher's own page is kept: a bank that is not empty is not filled again.
        QVERIFY(s->esegui(archivio.nome(),
                          {QStringLiteral(R"(DELETE FROM "domande2" WHERE "id" > (SELECT MIN("id") FROM "domande2"))"),
                           QStringLiteral(R"(UPDATE "domande2" SET "dom1" = 'mia')"),
                           QStringLiteral(R"(DROP TABLE "domande3")")}));
        const QStringList prima = righe(*sessione.dbcorso);

        QString messaggio;
        QVERIFY2(s->preparaCorso(archivio.nome(), &messaggio), qPrintable(messaggio));
        QCOMPARE(righe(*sessione.dbcorso), prima);
        QCOMPARE(quante(R"(SELECT COUNT(*) FROM "domande1")"), domande);
        QCOMPARE(quante(R"(SELECT COUNT(*) FROM "domande2" WHERE "dom1" = 'mia')"), 1);
        QCOMPARE(quante(R"(SELECT COUNT(*) FROM "domande2")"), 1);
        QVERIFY(quante(R"(SELECT COUNT(*) FROM "domande3")") > 0);
    }

    // Pointed at a database that holds something else, the setup refuses and changes nothing.
    void setupRefusesAnotherDatabase_data()
    {
        QTest::addColumn<QStringList>("contenuto");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("another program's table")
            << QStringList{QStringLiteral(R"(CREATE TABLE "fatture" ("numero" INTEGER))")} << "fatture";
        QTest::newRow("a course table of another shape")
            << QStringList{QStringLiteral(R"(CREATE TABLE "studenti" ("nome" TEXT))")} << "studenti";
    }
    void setupRefusesAnotherDatabase()
    {
        QFETCH(QStringList, contenuto);
        QFETCH(QString, motivo);
        SERVER_O_SALTA(s);
        const QString database = s->nuovoDatabase();
        QVERIFY(!database.isEmpty());
        QVERIFY(s->esegui(database, contenuto));
        QString messaggio;
        QVERIFY(!s->preparaCorso(database, &messaggio));
        QVERIFY2(messaggio.contains(motivo), qPrintable(messaggio));
        const auto su = [&](QSqlDatabase& d) { s->server(database, QStringLiteral("placche_prove")).configura(d); };
        QCOMPARE(conta(QStringLiteral("QPSQL"), su,
                       QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public'")),
                 1);
    }

    // Only the teacher's role may delete; a pupils' computer may add and read.
    void rightsOfEachComputer_data()
    {
        QTest::addColumn<QString>("utente");
        QTest::addColumn<bool>("cancella");
        QTest::newRow("teacher") << "docente" << true;
        QTest::newRow("pupils") << "aula" << false;
    }
    void rightsOfEachComputer()
    {
        QFETCH(QString, utente);
        QFETCH(bool, cancella);
        ArchivioDiProva archivio(Motore::Server, false, utente);
        PRONTO(archivio);
        auto db = archivio.apri();
        QVERIFY(db);
        TestSupport::sessione().dbcorso = std::move(db);
        QVERIFY(registra(TestSupport::sessione(), QStringLiteral("Rossi Mario"), QStringLiteral("uno")));
        Database& d = *TestSupport::sessione().dbcorso;
        for (const QString& tabella : {QStringLiteral("studenti"), QStringLiteral("studsomm")})
            QCOMPARE(d.canDelete(tabella), cancella);
        QVERIFY(!d.canDelete(QStringLiteral("domande1")));
        QSqlQuery q(d.connection());
        QCOMPARE(q.exec(QStringLiteral(R"(DELETE FROM "studenti")")), cancella);
        if (!cancella)
            QCOMPARE(Database::classify(q.lastError()), Database::Failure::Permission);
        QCOMPARE(righe(d).size(), cancella ? 0 : 1);
        // Nobody's computer changes a question.
        QVERIFY(!q.exec(QStringLiteral(R"(UPDATE "domande1" SET "argomento" = 'x')")));
    }

    // The server goes away in the middle of a lesson: the result waits on this computer, the pupil is told
    // so, and it reaches the server once, before the next result, when the server is back.
    void resultWaitsWhileTheServerIsAway()
    {
        ArchivioDiProva archivio(Motore::Server, false, QStringLiteral("aula"));
        PRONTO(archivio);
        ServerDiProva* s = ServerDiProva::istanza();
        Sessione& sessione = TestSupport::sessione();
        sessione.dbcorso = archivio.apri();
        QVERIFY(sessione.dbcorso);
        QVERIFY(registra(sessione, QStringLiteral("Primo"), QStringLiteral("prima")));

        QVERIFY(s->ferma());
        const bool salvato = registra(sessione, QStringLiteral("Secondo"), QStringLiteral("durante"));
        QVERIFY(s->avvia());
        QVERIFY(salvato);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Risultato salvato su questo computer"));
        QCOMPARE(data::Coda().quanti(), 1);

        QVERIFY(registra(sessione, QStringLiteral("Terzo"), QStringLiteral("dopo")));
        QCOMPARE(data::Coda().quanti(), 0);
        QCOMPARE(righe(*sessione.dbcorso),
                 (QStringList{QStringLiteral("Primo|prima"), QStringLiteral("Secondo|durante"), QStringLiteral("Terzo|dopo")}));
        QCOMPARE(MessageBox::shown().size(), 1);
    }

    // Waiting results are sent when the program starts. One the server already stored (the sending was cut
    // off before this computer heard so) is stored once; one it refuses for good (its table was changed
    // meanwhile) is set aside on this computer, kept, and does not hold up the ones behind it.
    void waitingResultsAreSentAtStart()
    {
        ArchivioDiProva archivio(Motore::Server, false, QStringLiteral("aula"));
        PRONTO(archivio);
        auto db = archivio.apri();
        QVERIFY(db);
        QSqlError sqlErrore;
        QVERIFY2(data::Recordset::insertRow(db->connection(), QStringLiteral("studenti"),
                                            inCoda(QStringLiteral("Ripetuto"), 5, QStringLiteral("k1")), &sqlErrore),
                 qPrintable(sqlErrore.text()));
        db.reset();
        {
            QString errore;
            data::Coda coda;
            for (const auto& [nome, punti, chiave] : {std::tuple{"Ripetuto", 5, "k1"}, {"Secondo", 50, "k2"},
                                                      {"Terzo", 6, "k3"}})
                QVERIFY2(coda.aggiungi(QStringLiteral("studenti"), QString::fromLatin1(chiave),
                                       inCoda(QString::fromLatin1(nome), punti, QString::fromLatin1(chiave)), &errore),
                         qPrintable(errore));
        }
        // The server no longer takes more points than the page has.
        archivio.interroga(
            QStringLiteral(R"(ALTER TABLE "studenti" ADD CONSTRAINT "entro" CHECK ("punteggio" <= "maxpunti"))"));
        QTest::ignoreMessage(QtInfoMsg, "placche: 2 risultati salvati su questo computer sono stati inviati al server.");
        QVERIFY(TestSupport::apriMenu());
        QCOMPARE(data::Coda().quanti(), 0);
        QCOMPARE(righe(*TestSupport::sessione().dbcorso),
                 (QStringList{QStringLiteral("Ripetuto|prova"), QStringLiteral("Terzo|prova")}));
        const QString stessaData = QStringLiteral(R"(SELECT COUNT(*) FROM "studenti" WHERE "data" = '2026-12-07')");
        QCOMPARE(archivio.interroga(stessaData).toInt(), 2);  // the date travels with the result
        const auto coda = [](QSqlDatabase& file) { file.setDatabaseName(data::Coda::percorsoPredefinito()); };
        QCOMPARE(conta(QStringLiteral("QSQLITE"), coda,
                       QStringLiteral(R"(SELECT COUNT(*) FROM "non_accettati" WHERE "chiave" = 'k2')")),
                 1);
    }
};

QTEST_MAIN(TestServer)
#include "TestServer.moc"
