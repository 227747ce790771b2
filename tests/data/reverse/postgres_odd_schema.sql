-- A schema written by hand: reserved words, blanks, accents, quotes and 63-character names;
-- a composite key referred to by columns of other names in another order; an expression index,
-- a descending one, a partial one and one the model cannot hold; serial, identity and generated
-- columns; checks and keys of two columns; a key to a unique column; a view, a function, a
-- trigger, a free sequence; and a table in another schema.
CREATE TABLE "order" ("select" integer NOT NULL, "Line No" smallint NOT NULL, note text,
    PRIMARY KEY ("select", "Line No"));
CREATE TABLE "Café Žluťoučký" (id serial PRIMARY KEY, "quo""te" varchar(20) UNIQUE, amount numeric(9,3) DEFAULT 1.5,
    big numeric, ident bigint GENERATED ALWAYS AS IDENTITY, twice integer GENERATED ALWAYS AS (id * 2) STORED,
    status varchar(10) DEFAULT 'NEW');
CREATE TABLE tabulka_s_velmi_dlouhym_jmenem_ktere_ma_presne_sedesat_tri_znak (
    sloupec_s_velmi_dlouhym_jmenem_ktere_ma_presne_sedesat_tri_znak integer PRIMARY KEY);
CREATE TABLE line_ref (ref_select integer NOT NULL, ref_line smallint NOT NULL, kind char(2), tags text[],
    CONSTRAINT fk_line FOREIGN KEY (ref_line, ref_select) REFERENCES "order" ("Line No", "select")
        ON DELETE CASCADE ON UPDATE SET NULL,
    CONSTRAINT ck_pair CHECK (ref_select > ref_line), UNIQUE (ref_select, kind));
CREATE TABLE by_quote (q varchar(20) REFERENCES "Café Žluťoučký" ("quo""te"));
CREATE INDEX ix_lower_note ON "order" (lower(note));
CREATE INDEX "ix desc" ON "order" ("Line No" DESC, "select");
CREATE INDEX ix_partial ON line_ref (kind) WHERE kind IS NOT NULL;
CREATE INDEX ix_hash ON line_ref USING hash (kind);
COMMENT ON TABLE "order" IS 'Orders, with a reserved name';
COMMENT ON COLUMN "order".note IS 'Free text';
CREATE VIEW "order view" AS SELECT "select", note FROM "order";
CREATE FUNCTION touch() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN NEW.note := upper(NEW.note); RETURN NEW; END $$;
CREATE TRIGGER order_touch BEFORE INSERT ON "order" FOR EACH ROW EXECUTE FUNCTION touch();
CREATE SEQUENCE free_numbers START WITH 100;
CREATE SCHEMA other;
CREATE TABLE other.elsewhere (id integer PRIMARY KEY);
